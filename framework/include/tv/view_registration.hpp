// Registration of the stream types of the framework's views: TView (1),
// TFrame (2), TGroup (6), TWindow (7), TDialog (10), TBackground (30) and
// TDesktop (31).
#pragma once

#include "tv/registry.hpp"

namespace tv {

// Registers the records above; calling it again does nothing.
void RegisterViews();

// The records, for design-time substitution.
extern TStreamRec RView;
extern TStreamRec RFrame;
extern TStreamRec RGroup;
extern TStreamRec RWindow;
extern TStreamRec RDialog;
extern TStreamRec RBackground;
extern TStreamRec RDesktop;

}  // namespace tv
