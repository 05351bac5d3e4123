// SPDX-License-Identifier: MIT
// Undo and Redo: a step of the history back or forth, then the redraw of every view.
#include "app/app.h"
#include "charset/charset.h"

void Undo(EditorState& s) {
    CloseUndoStep(s);  // what changed outside the loop's recording is a step of its own
    if (UndoSteps(s) == 0) return;
    StepBack(s);
    FitViewsToSet(s);  // a step may change the set's shape
    RedrawCharset(s);
}

void Redo(EditorState& s) {
    CloseUndoStep(s);
    if (RedoSteps(s) == 0) return;
    StepForward(s);
    FitViewsToSet(s);
    RedrawCharset(s);
}
