// Text folding from the core: the same answers natively (ICU) and in the page (the browser's own
// String and Intl functions), so search and titles compare alike everywhere.
//
//   core.text.normalizeText('Čez Đurđevac') === 'cez durdevac'
//   core.text.compareTitles('čaj', 'dan') < 0      // Slovenian order
import type { CoreCalls } from './core-module';

export interface TextContract {
  'text.normalizeText': { args: { text: string }; result: string };
  'text.slugify': { args: { text: string; max?: number }; result: string };
  'text.compareTitles': { args: { a: string; b: string }; result: number };
}

export class TextCalls {
  readonly #core: CoreCalls;

  constructor(core: CoreCalls) {
    this.#core = core;
  }

  normalizeText(text: string): string {
    return this.#core.call('text.normalizeText', { text });
  }

  slugify(text: string, max = 60): string {
    return this.#core.call('text.slugify', { text, max });
  }

  compareTitles(a: string, b: string): number {
    return this.#core.call('text.compareTitles', { a, b });
  }
}
