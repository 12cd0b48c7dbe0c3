// The registration records of the framework's views.
#include "tv/view_registration.hpp"

#include "tv/background.hpp"
#include "tv/desktop.hpp"
#include "tv/dialog.hpp"
#include "tv/frame.hpp"

namespace tv {

// Defines one stream record for each framework view class listed here, every one with a type
// number of its own, and hands them to the stream system in RegisterViews.
TStreamRec RView = MakeViewStreamRec<TView>(1);
TStreamRec RFrame = MakeViewStreamRec<TFrame>(2);
TStreamRec RGroup = MakeViewStreamRec<TGroup>(6);
TStreamRec RWindow = MakeViewStreamRec<TWindow>(7);
TStreamRec RDialog = MakeViewStreamRec<TDialog>(10);
TStreamRec RBackground = MakeViewStreamRec<TBackground>(30);
TStreamRec RDesktop = MakeViewStreamRec<TDesktop>(31);

// A record added above is registered only if it is also entered in this list.
void RegisterViews() {
  for (TStreamRec* rec : {&RView, &RFrame, &RGroup, &RWindow, &RDialog, &RBackground, &RDesktop})
    RegisterType(*rec);
}

}  // namespace tv
