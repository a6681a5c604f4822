// "Save as template": the name field it opens (the event's title to start with) and saving the
// event as a template under a fresh identity. The write road shows the outcome with its Undo;
// a refusal stays on the error line.
//
//   const saver = new TemplateSaver({ id: () => id, title: () => 'Standup', write, newId });
//   saver.toggle();              // open, name 'Standup'
//   await saver.save();          // 'event.template.save' { event, id: 'template-01k…', name }
import type { Write } from '../../../backend/write';

export const TEMPLATE_NAME_MAX = 100;
// When the write road could not run the save at all (it reports that on its own).
const SAVE_FAILED = 'The template could not be saved.';

export interface TemplateSaverDeps {
  id(): string;
  // The event's title now, the name offered when the fields open.
  title(): string;
  readonly write: Write;
  // A generated identity (the part after `template-`).
  newId(): string;
}

export class TemplateSaver {
  open = $state(false);
  name = $state('');
  error = $state('');
  busy = $state(false);
  readonly #deps: TemplateSaverDeps;

  constructor(deps: TemplateSaverDeps) {
    this.#deps = deps;
  }

  get canSave(): boolean {
    return this.name.trim() !== '' && !this.busy;
  }

  toggle(): void {
    this.open = !this.open;
    this.error = '';
    if (this.open) this.name = this.#deps.title().slice(0, TEMPLATE_NAME_MAX);
  }

  async save(): Promise<boolean> {
    if (!this.canSave) return false;
    this.busy = true;
    this.error = '';
    let failure = SAVE_FAILED;
    const result = await this.#deps.write(
      'event.template.save',
      { event: this.#deps.id(), id: `template-${this.#deps.newId()}`, name: this.name.trim() },
      { onError: (error) => (failure = error.message) },
    );
    this.busy = false;
    if (!result) {
      this.error = failure;
      return false;
    }
    this.open = false;
    return true;
  }
}
