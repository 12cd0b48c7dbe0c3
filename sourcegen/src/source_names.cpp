// The sorted list of resource names.
#include "sourcegen/source_names.hpp"

#include <algorithm>
#include <set>

#include "sourcegen/generation.hpp"
#include "sourcegen/literals.hpp"

namespace korm::sourcegen {

namespace {

// Gives each resource key a Pascal identifier and keeps names in a sorted list. TSourceIdentifiers
// settles its names once, in the constructor, and Of looks them up. Case is folded because Pascal
// ignores it; Before compares exactly only to break ties.
bool Before(const std::string& a, const std::string& b) {
  std::string ua = UpperCase(a), ub = UpperCase(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

TSourceIdentifiers::TSourceIdentifiers(const resfile::TResourceFile& rf) {
  std::set<std::string> taken;  // upper case
  for (int i = 0; i < rf.Count(); ++i) {
    const std::string& key = rf.KeyAt(i);
    const std::string base = PascalName(key);
    std::string name = base;
    // The suffix rises until the upper-case form is free: once Main is taken, MAIN becomes MAIN_2.
    for (int n = 2; !taken.insert(UpperCase(name)).second; ++n)
      name = base + "_" + std::to_string(n);
    Names.emplace(key, std::move(name));
  }
}

std::string TSourceIdentifiers::Of(std::string_view key) const {
  auto it = Names.find(key);
  return it != Names.end() ? it->second : PascalName(key);
}

void TSourceNames::Add(std::string_view key) {
  std::string name = PascalName(key);
  auto at = std::lower_bound(Names.begin(), Names.end(), name, Before);
  if (at == Names.end() || *at != name) Names.insert(at, std::move(name));
}

}  // namespace korm::sourcegen
