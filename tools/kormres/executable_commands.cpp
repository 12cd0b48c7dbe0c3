// Commands on the resource block of an executable: strip and append.
#include <string>
#include <vector>

#include "tools/kormres/command.hpp"

namespace korm::kormres {

namespace {

// Removes a resource block from an executable or puts one there. Both commands check their
// arguments, leave the work to the resfile functions of the same name and turn a failed result
// into a message and an exit status.
int Strip(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 1, 1)) return exitUsage;
  if (resfile::TFileResult r = resfile::Strip(args[0]); !r) return Fail(args[0], r);
  return exitOk;
}

int Append(const TCommand& self, const std::vector<std::string>& args) {
  if (!ExpectArgs(self, args, 2, 2)) return exitUsage;
  const std::string &res = args[0], &exe = args[1];
  std::unique_ptr<resfile::TResourceFile> rf;
  // Read-only access is enough, as RES is just the source; this also rejects a file without a
  // resource block.
  if (int rc = OpenResources(res, rf, TOpen::ReadOnly, false); rc != exitOk) return rc;
  // A failure here is reported under the name of the executable, the file being written.
  if (resfile::TFileResult r = resfile::Append(*rf, exe); !r) return Fail(exe, r);
  return exitOk;
}

const TRegisterCommand registerStrip({"strip", "EXE", "remove the resource block of an executable",
                                      "Everything in front of the block stays.", Strip});
const TRegisterCommand registerAppend(
    {"append", "RES EXE", "put the resources of RES at the end of an executable",
     "Replaces the resource block EXE already has; otherwise the block goes behind\n"
     "the image and the blocks appended to it. RES is not changed.",
     Append});

}  // namespace

}  // namespace korm::kormres
