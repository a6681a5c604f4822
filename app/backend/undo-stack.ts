// The page's undo stack: transaction ids of undoable changes, most recent last. One per page
// load, so undo never reaches across a lock (the lock reloads the page and empties the core's
// journal with it).
//
//   undoStack.push('01J…');        // after an undoable change
//   undoStack.isTop('01J…');       // the toast's Undo stays enabled only for the latest
//   undoStack.takeTo('01J…');      // undo from an older toast: it and every later one to redo

export const UNDO_MAX = 100;

export class UndoStack {
  readonly max = UNDO_MAX;
  undoList: string[] = [];
  redoList: string[] = [];

  push(txId: string): void {
    this.undoList.push(txId);
    if (this.undoList.length > this.max) this.undoList.shift();
    this.redoList = [];
  }

  top(): string | undefined {
    return this.undoList.at(-1);
  }

  isTop(txId: string): boolean {
    return this.top() === txId;
  }

  popUndo(): string | undefined {
    const txId = this.undoList.pop();
    if (txId !== undefined) this.redoList.push(txId);
    return txId;
  }

  popRedo(): string | undefined {
    const txId = this.redoList.pop();
    if (txId !== undefined) this.undoList.push(txId);
    return txId;
  }

  // Moves `txId` and every later transaction to the redo list; returns them newest first.
  takeTo(txId: string): string[] {
    const at = this.undoList.lastIndexOf(txId);
    if (at < 0) return [];
    const taken = this.undoList.splice(at);
    this.redoList.push(...taken);
    return taken.reverse();
  }

  clear(): void {
    this.undoList = [];
    this.redoList = [];
  }
}

export const undoStack = new UndoStack();
