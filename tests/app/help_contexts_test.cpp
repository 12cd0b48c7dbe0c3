// F1 shows a topic on every focused view of the program's own dialogs and on
// every entry of its menus: the view's own topic, or its window's when the
// help file has none for the view's context.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/services/help.hpp"
#include "app/services/shell.hpp"
#include "program_resources.hpp"
#include "tv/group.hpp"
#include "tv/help_file.hpp"
#include "tv/menu_view.hpp"

namespace korm::app::test {
namespace {

void ForEachItem(const tv::TMenu* menu, const std::function<void(const tv::TMenuItem&)>& visit) {
  for (const tv::TMenuItem* p = menu != nullptr ? menu->Items.get() : nullptr; p;
       p = p->Next.get()) {
    if (p->IsSeparator()) continue;
    visit(*p);
    if (p->Command == 0) ForEachItem(p->SubMenu.get(), visit);
  }
}

TEST(Help, F1ShowsATopicOnEveryFocusedViewOfTheProgramsResources) {
  tv::THelpFile file(std::string(KORM_BINARY_DIR) + "/KORM.HLP");
  ASSERT_EQ(file.Status, tv::hfOk);
  std::vector<uint16_t> topics = file.Contexts();
  std::sort(topics.begin(), topics.end());
  Shell().Help.TopicContexts = topics;
  auto hasTopic = [&topics](uint16_t c) {
    return std::binary_search(topics.begin(), topics.end(), c);
  };

  resources::PrepareForWriting();
  int checked = 0;
  for (const resources::TProgramResource& res : resources::ProgramResources()) {
    std::unique_ptr<tv::TObject> obj = res.Build();
    if (auto* menu = dynamic_cast<tv::TMenuView*>(obj.get())) {
      ForEachItem(menu->GetMenu(), [&](const tv::TMenuItem& item) {
        ++checked;
        EXPECT_TRUE(hasTopic(item.HelpCtx)) << res.Key << " " << item.Name << " " << item.HelpCtx;
      });
    } else if (auto* group = dynamic_cast<tv::TGroup*>(obj.get())) {
      for (tv::TView* v : group->Subviews()) {
        if ((v->Options & tv::ofSelectable) == 0) continue;
        group->SetCurrent(v, tv::TSelectMode::Normal);
        ++checked;
        const uint16_t shown = HelpContextOf(group);
        EXPECT_TRUE(hasTopic(shown))
            << res.Key << ": a view with context " << v->HelpCtx << " shows " << shown;
      }
    }
  }
  EXPECT_GT(checked, 300);
  Shell().Help.TopicContexts.reset();
}

}  // namespace
}  // namespace korm::app::test
