// The unit registry: the feature units in registration order, their record types by name and
// their timeline providers. Filled once at start and then sealed; a unit that comes later, a
// unit or type registered twice, or a timeline lookup before sealing is a programming error
// and throws, so the page does not start half-assembled.
//
//   const units = new UnitRegistry();
//   units.register(kernelUnit);
//   units.register(calendarUnit(core));
//   units.seal();
//   units.timelines();                    // [calendar's provider]
import type { FeatureUnit, RecordTypeDescriptor, TimelineProvider } from './feature-unit';

export interface RegisteredType {
  type: RecordTypeDescriptor;
  unit: string;
}

export class UnitRegistry {
  readonly #units: FeatureUnit[] = [];
  readonly #types = new Map<string, RegisteredType>();
  #sealed = false;

  get sealed(): boolean {
    return this.#sealed;
  }

  // Types are entered one by one before the unit is appended: a failure part-way leaves the
  // earlier ones entered.
  register(unit: FeatureUnit): void {
    if (this.#sealed) throw new Error(`registry: sealed, "${unit.id}" comes too late`);
    if (this.#units.some((known) => known.id === unit.id)) {
      throw new Error(`registry: feature "${unit.id}" defined twice`);
    }
    for (const type of unit.types) {
      if (this.#types.has(type.name)) {
        throw new Error(`registry: type "${type.name}" registered twice (${unit.id})`);
      }
      this.#types.set(type.name, { type, unit: unit.id });
    }
    this.#units.push(unit);
  }

  seal(): void {
    this.#sealed = true;
  }

  // Works at any time, sealed or not.
  typeNamed(name: string): RegisteredType | undefined {
    return this.#types.get(name);
  }

  units(): readonly FeatureUnit[] {
    return this.#units;
  }

  timelines(): TimelineProvider[] {
    if (!this.#sealed) throw new Error('registry: lookup before sealRegistry()');
    return this.#units.flatMap((unit) => (unit.timeline ? [unit.timeline] : []));
  }
}
