// The icon set: each of our icon names and the line glyph it draws. This is the one place that
// ties a name to artwork; views only ever name icons. Every glyph is imported on its own so the
// page bundle carries only these, not the whole library.
import type { Component } from 'svelte';
import type { LucideProps } from '@lucide/svelte';
import AlarmClock from '@lucide/svelte/icons/alarm-clock';
import Archive from '@lucide/svelte/icons/archive';
import ArrowDown from '@lucide/svelte/icons/arrow-down';
import ArrowLeft from '@lucide/svelte/icons/arrow-left';
import ArrowRight from '@lucide/svelte/icons/arrow-right';
import ArrowUp from '@lucide/svelte/icons/arrow-up';
import Bed from '@lucide/svelte/icons/bed';
import Bell from '@lucide/svelte/icons/bell';
import BellOff from '@lucide/svelte/icons/bell-off';
import Box from '@lucide/svelte/icons/box';
import Building2 from '@lucide/svelte/icons/building-2';
import Calendar from '@lucide/svelte/icons/calendar';
import CalendarClock from '@lucide/svelte/icons/calendar-clock';
import CalendarDays from '@lucide/svelte/icons/calendar-days';
import CalendarPlus from '@lucide/svelte/icons/calendar-plus';
import CalendarRange from '@lucide/svelte/icons/calendar-range';
import Car from '@lucide/svelte/icons/car';
import ChartLine from '@lucide/svelte/icons/chart-line';
import Check from '@lucide/svelte/icons/check';
import ChevronDown from '@lucide/svelte/icons/chevron-down';
import ChevronLeft from '@lucide/svelte/icons/chevron-left';
import ChevronRight from '@lucide/svelte/icons/chevron-right';
import ChevronUp from '@lucide/svelte/icons/chevron-up';
import Circle from '@lucide/svelte/icons/circle';
import CircleAlert from '@lucide/svelte/icons/circle-alert';
import CircleCheck from '@lucide/svelte/icons/circle-check';
import CircleQuestionMark from '@lucide/svelte/icons/circle-question-mark';
import Clock from '@lucide/svelte/icons/clock';
import Coins from '@lucide/svelte/icons/coins';
import Columns3 from '@lucide/svelte/icons/columns-3';
import Command from '@lucide/svelte/icons/command';
import Copy from '@lucide/svelte/icons/copy';
import DatabaseBackup from '@lucide/svelte/icons/database-backup';
import Download from '@lucide/svelte/icons/download';
import Ellipsis from '@lucide/svelte/icons/ellipsis';
import EllipsisVertical from '@lucide/svelte/icons/ellipsis-vertical';
import ExternalLink from '@lucide/svelte/icons/external-link';
import Eye from '@lucide/svelte/icons/eye';
import EyeOff from '@lucide/svelte/icons/eye-off';
import File from '@lucide/svelte/icons/file';
import Flag from '@lucide/svelte/icons/flag';
import Folder from '@lucide/svelte/icons/folder';
import Globe from '@lucide/svelte/icons/globe';
import GripVertical from '@lucide/svelte/icons/grip-vertical';
import History from '@lucide/svelte/icons/history';
import House from '@lucide/svelte/icons/house';
import Import from '@lucide/svelte/icons/import';
import Inbox from '@lucide/svelte/icons/inbox';
import Info from '@lucide/svelte/icons/info';
import KeyRound from '@lucide/svelte/icons/key-round';
import Keyboard from '@lucide/svelte/icons/keyboard';
import LayoutGrid from '@lucide/svelte/icons/layout-grid';
import Link from '@lucide/svelte/icons/link';
import List from '@lucide/svelte/icons/list';
import ListFilter from '@lucide/svelte/icons/list-filter';
import Lock from '@lucide/svelte/icons/lock';
import LockOpen from '@lucide/svelte/icons/lock-open';
import Mail from '@lucide/svelte/icons/mail';
import MapPin from '@lucide/svelte/icons/map-pin';
import Maximize2 from '@lucide/svelte/icons/maximize-2';
import Menu from '@lucide/svelte/icons/menu';
import Mic from '@lucide/svelte/icons/mic';
import Minimize2 from '@lucide/svelte/icons/minimize-2';
import Minus from '@lucide/svelte/icons/minus';
import Moon from '@lucide/svelte/icons/moon';
import Move from '@lucide/svelte/icons/move';
import Palette from '@lucide/svelte/icons/palette';
import PanelLeft from '@lucide/svelte/icons/panel-left';
import PanelRight from '@lucide/svelte/icons/panel-right';
import Pencil from '@lucide/svelte/icons/pencil';
import Phone from '@lucide/svelte/icons/phone';
import Plus from '@lucide/svelte/icons/plus';
import Receipt from '@lucide/svelte/icons/receipt';
import Redo2 from '@lucide/svelte/icons/redo-2';
import RefreshCw from '@lucide/svelte/icons/refresh-cw';
import Repeat from '@lucide/svelte/icons/repeat';
import Search from '@lucide/svelte/icons/search';
import Settings from '@lucide/svelte/icons/settings';
import Shield from '@lucide/svelte/icons/shield';
import SlidersHorizontal from '@lucide/svelte/icons/sliders-horizontal';
import Star from '@lucide/svelte/icons/star';
import StickyNote from '@lucide/svelte/icons/sticky-note';
import Sun from '@lucide/svelte/icons/sun';
import Tag from '@lucide/svelte/icons/tag';
import Timer from '@lucide/svelte/icons/timer';
import Trash2 from '@lucide/svelte/icons/trash-2';
import TriangleAlert from '@lucide/svelte/icons/triangle-alert';
import Undo2 from '@lucide/svelte/icons/undo-2';
import Upload from '@lucide/svelte/icons/upload';
import User from '@lucide/svelte/icons/user';
import Users from '@lucide/svelte/icons/users';
import X from '@lucide/svelte/icons/x';
import Zap from '@lucide/svelte/icons/zap';

export type Glyph = Component<LucideProps>;

export const ICONS = {
  // Calendar and time.
  calendar: Calendar,
  'calendar-plus': CalendarPlus,
  'calendar-days': CalendarDays,
  'calendar-range': CalendarRange,
  'calendar-clock': CalendarClock,
  // Basic actions and states.
  plus: Plus,
  minus: Minus,
  x: X,
  check: Check,
  'check-circle': CircleCheck,
  circle: Circle,
  // Finding and viewing.
  search: Search,
  list: List,
  filter: ListFilter,
  grid: LayoutGrid,
  columns: Columns3,
  // Settings and protection. `cog` is the settings gear; `settings` is the record type.
  cog: Settings,
  settings: SlidersHorizontal,
  lock: Lock,
  unlock: LockOpen,
  key: KeyRound,
  shield: Shield,
  // Reminders and time.
  bell: Bell,
  'bell-off': BellOff,
  alarm: AlarmClock,
  repeat: Repeat,
  clock: Clock,
  timer: Timer,
  history: History,
  // Menus and the theme switch.
  more: Ellipsis,
  'more-vertical': EllipsisVertical,
  menu: Menu,
  sun: Sun,
  moon: Moon,
  // Editing.
  trash: Trash2,
  edit: Pencil,
  copy: Copy,
  // Layout and keys.
  sidebar: PanelLeft,
  'panel-right': PanelRight,
  refresh: RefreshCw,
  keyboard: Keyboard,
  command: Command,
  // Direction: chevrons (up, down, left, right) and arrows.
  cu: ChevronUp,
  cd: ChevronDown,
  cl: ChevronLeft,
  cr: ChevronRight,
  arrow: ArrowRight,
  'arrow-left': ArrowLeft,
  'arrow-up': ArrowUp,
  'arrow-down': ArrowDown,
  undo: Undo2,
  redo: Redo2,
  maximize: Maximize2,
  minimize: Minimize2,
  grip: GripVertical,
  move: Move,
  // Links, places and people.
  external: ExternalLink,
  link: Link,
  pin: MapPin,
  car: Car,
  user: User,
  users: Users,
  mail: Mail,
  phone: Phone,
  globe: Globe,
  // Record types.
  note: StickyNote,
  file: File,
  folder: Folder,
  building: Building2,
  house: House,
  box: Box,
  flag: Flag,
  receipt: Receipt,
  bed: Bed,
  chart: ChartLine,
  coins: Coins,
  mic: Mic,
  tag: Tag,
  star: Star,
  archive: Archive,
  inbox: Inbox,
  // Files and backups.
  upload: Upload,
  download: Download,
  import: Import,
  backup: DatabaseBackup,
  // Notices.
  info: Info,
  warning: TriangleAlert,
  error: CircleAlert,
  help: CircleQuestionMark,
  // Visibility and the rest.
  eye: Eye,
  'eye-off': EyeOff,
  zap: Zap,
  palette: Palette,
} as const satisfies Record<string, Glyph>;

export type IconName = keyof typeof ICONS;

// Names arrive from data (the type catalogue, menus, palette entries), so an unknown one is
// answered with nothing; an own-property check keeps `constructor` and the like out.
export function glyphFor(name: string): Glyph | undefined {
  return Object.hasOwn(ICONS, name) ? ICONS[name as IconName] : undefined;
}
