// The sorted list of resource names.
#include "sourcegen/source_names.hpp"

#include <algorithm>

#include "sourcegen/generation.hpp"
#include "sourcegen/literals.hpp"

namespace korm::sourcegen {

namespace {

bool Before(const std::string& a, const std::string& b) {
  std::string ua = UpperCase(a), ub = UpperCase(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

void TSourceNames::Add(std::string_view key) {
  std::string name = PascalName(key);
  auto at = std::lower_bound(Names.begin(), Names.end(), name, Before);
  if (at == Names.end() || *at != name) Names.insert(at, std::move(name));
}

}  // namespace korm::sourcegen
