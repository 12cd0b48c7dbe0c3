// What the generator tests share: a writer into memory and the built-in
// constant tables.
#pragma once

#include <memory>
#include <string>

#include "constants/constant_file.hpp"
#include "constants/default_tables.hpp"
#include "sourcegen/generation.hpp"
#include "sourcegen/source_writer.hpp"
#include "tv/stream.hpp"

namespace korm::sourcegen {

// A source writer on a memory stream; Text() is what was written so far.
class TMemoryWriter {
 public:
  TMemoryWriter() {
    auto stream = std::make_unique<tv::TMemoryStream>();
    Memory = stream.get();
    Writer = std::make_unique<TSourceWriter>(std::move(stream));
  }
  TSourceWriter& operator*() { return *Writer; }
  std::string Text() const { return std::string(Memory->Bytes().begin(), Memory->Bytes().end()); }

 private:
  tv::TMemoryStream* Memory;
  std::unique_ptr<TSourceWriter> Writer;
};

// The built-in command, help context and key code tables.
inline constants::TConstantTables DefaultTables() {
  constants::TConstantTables t;
  for (constants::TTableKind kind : constants::AllTableKinds)
    t.Table(kind) = constants::MakeDefaultTable(kind);
  return t;
}

}  // namespace korm::sourcegen
