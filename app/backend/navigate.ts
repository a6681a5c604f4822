// Goes to a route (`#/calendar/day/2026-03-14?sheet=event/a`). The router proper arrives
// later; until then navigating is setting the address's hash.
export function navigate(route: string): void {
  const hash = route.startsWith('#') ? route : `#${route}`;
  if (location.hash !== hash) location.hash = hash;
}

// The current address's path: the hash without its query.
export function currentPath(): string {
  return pathOf(location.hash || '#/');
}

export function pathOf(route: string): string {
  const query = route.indexOf('?');
  return query < 0 ? route : route.slice(0, query);
}
