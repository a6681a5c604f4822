// How the write road moves the view: the workspace hands it the router when it mounts (the
// dispatcher is a module, not a view, so it cannot read the router from context). Without a
// router (no workspace) navigating does nothing.
import { pathOf } from '../router/location';

export interface Navigator {
  go(location: string): unknown;
  readonly path: string;
}

let navigator: Navigator | undefined;

export function setNavigator(next: Navigator | undefined): void {
  navigator = next;
}

export function navigate(route: string): void {
  navigator?.go(route);
}

// The current address's path: the hash without its query.
export function currentPath(): string {
  return navigator?.path ?? '#/';
}

export { pathOf };
