// Parsing topic source into help topics and resolving their cross references.
#include "help/help_compiler.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace korm::help {

namespace {

// Turns topic source into help file entries. AddSource sorts each line into comment, directive,
// blank, literal or paragraph text and collects paragraph lines in Current until something ends
// the paragraph. AddParagraph then takes out the reference marks and appends the clean text to the
// last entry, while the references wait in Pending. Finish resolves them once all topics are
// known, so a reference may point forward. Errors do not stop the work, so a caller must look at
// Errors before using the entries.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A leading digit is refused because Finish tries a target as a context number first: a topic
// named "12" could not be reached by its name. The casts keep characters above 127 from reaching
// the ctype functions as negative values.
bool IsName(std::string_view s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// A decimal context number 0..65535; false for anything else.
bool ParseContext(std::string_view s, uint16_t& value) {
  // At most five digits keep v below 100000, so it cannot overflow and the range can be checked
  // after the loop: "70000" passes here and is refused there.
  if (s.empty() || s.size() > 5) return false;
  uint32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + uint32_t(c - '0');
  }
  if (v > 65535) return false;
  value = uint16_t(v);
  return true;
}

// A reference found while its paragraph is still being read. Offset and Length count in the shown
// text, not in the source: "See {Open:FILE} now" becomes "See Open now" with offset 4 and length
// 4.
struct TRefText {
  size_t Offset;
  size_t Length;
  std::string Target;
};

}  // namespace

void THelpCompiler::Error(const std::string& where, const std::string& message) {
  ErrorList.push_back(where + ": " + message);
}

void THelpCompiler::AddFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Error(path, "cannot read the file");
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  AddSource(path, text.str());
}

void THelpCompiler::AddSource(const std::string& fileName, std::string_view text) {
  size_t lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = fileName + ":" + std::to_string(lineNo);

    // Comment lines go first, so they may hold control characters, and they do not end a
    // paragraph: the text lines around one are still joined.
    if (!line.empty() && line[0] == ';') continue;
    auto bad = std::find_if(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (bad != line.end()) {
      Error(where, "control character " + std::to_string(static_cast<unsigned char>(*bad)) +
                       " (use spaces for layout)");
      continue;
    }
    if (!line.empty() && line[0] == '.') {
      std::string_view rest = line.substr(1);
      size_t sp = rest.find(' ');
      std::string_view word = rest.substr(0, sp);
      std::string_view args =
          sp == std::string_view::npos ? std::string_view() : Trim(rest.substr(sp));
      if (word == "topic") {
        StartTopic(where, args);
      } else if (word == "title") {
        if (!Open) {
          Error(where, ".title outside a topic");
        } else if (!Entries.back().Topic.Title.empty()) {
          Error(where, "the topic already has a title");
        } else if (args.empty()) {
          Error(where, ".title needs a text");
        } else if (args.size() > 255) {
          Error(where, "title longer than 255 characters");
        } else {
          Entries.back().Topic.Title = std::string(args);
        }
      } else {
        Error(where, "unknown directive ." + std::string(word));
      }
      continue;
    }
    if (Trim(line).empty()) {
      if (Open) {
        FlushParagraph();
        Current.Blank = true;
      }
      continue;
    }
    if (!Open) {
      Error(where, "text outside a topic (start one with .topic)");
      continue;
    }
    // The collected paragraph must be appended before the literal line, or the two would change
    // places.
    if (line[0] == ' ') {
      FlushParagraph();
      AddParagraph(line, false, {{0, where}});
    } else {
      // A reference may run on over the end of a line, so a wrapped
      // paragraph is taken apart only once all its lines are in.
      if (!Current.Raw.empty()) Current.Raw += ' ';
      // The offset is taken after the joining space: for the lines "one" and "two" the starts are
      // 0 and 4.
      Current.RawLines.emplace_back(Current.Raw.size(), where);
      Current.Raw += Trim(line);
    }
  }
  // The paragraph ends with its source, but the topic stays open until the next .topic or Finish.
  FlushParagraph();
}

void THelpCompiler::StartTopic(const std::string& where, std::string_view args) {
  // The old topic must be closed before a new entry is added, since CloseTopic and AddParagraph
  // work on the last entry.
  CloseTopic();
  size_t sp = args.find(' ');
  std::string_view list = args.substr(0, sp);
  std::string_view name = sp == std::string_view::npos ? std::string_view() : Trim(args.substr(sp));

  std::vector<uint16_t> contexts;
  bool ok = !list.empty();
  while (ok && !list.empty()) {
    size_t comma = list.find(',');
    uint16_t c = 0;
    if (!ParseContext(list.substr(0, comma), c)) {
      Error(where,
            "help context must be a number from 0 to 65535: " + std::string(list.substr(0, comma)));
      ok = false;
      break;
    }
    contexts.push_back(c);
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    // Without this test "5," would pass as "5", because the loop ends on an empty list. In "5,,6"
    // ParseContext refuses the empty part.
    if (comma != std::string_view::npos && list.empty()) {
      Error(where, "help context missing after ','");
      ok = false;
    }
  }
  if (args.empty()) Error(where, ".topic needs a help context and a name");
  if (ok && !IsName(name)) {
    Error(where, name.empty() ? ".topic needs a name after the help context"
                              : "topic name must be letters, digits and _: " + std::string(name));
    ok = false;
  }
  if (ok && Names.count(std::string(name)) != 0) {
    Error(where, "topic name " + std::string(name) + " is used twice");
    ok = false;
  }
  for (size_t i = 0; ok && i < contexts.size(); ++i) {
    auto it = ContextWhere.find(contexts[i]);
    // The contexts enter ContextWhere only after all checks, so a repeat within one header, such
    // as "7,7", has to be counted here.
    bool twiceHere = std::count(contexts.begin(), contexts.end(), contexts[i]) > 1;
    if (it != ContextWhere.end() || twiceHere) {
      Error(where, "help context " + std::to_string(contexts[i]) + " already has a topic" +
                       (it != ContextWhere.end() ? " (at " + it->second + ")" : ""));
      ok = false;
    }
  }

  // A broken header still opens a topic, so that its text does not produce a
  // second error for every line; that topic is dropped at the end.
  Entries.emplace_back();
  EntryWhere.push_back(where);
  Open = true;
  Current = TOpenTopic{};
  Current.Where = where;
  // Only a good header is recorded; an empty Contexts marks the entry as broken for CloseTopic and
  // Finish. A name stands for its first context, so after ".topic 10,11 OPEN" a reference to OPEN
  // leads to 10.
  if (ok) {
    Entries.back().Contexts = contexts;
    Names[std::string(name)] = contexts.front();
    for (uint16_t c : contexts) ContextWhere[c] = where;
  }
}

// The last paragraph is flushed before the test for missing text, as it may be the only one.
void THelpCompiler::CloseTopic() {
  if (!Open) return;
  FlushParagraph();
  Open = false;
  const tv::THelpFileEntry& e = Entries.back();
  if (!e.Contexts.empty() && e.Topic.Paragraphs.empty()) Error(Current.Where, "topic has no text");
}

void THelpCompiler::FlushParagraph() {
  if (!Open || Current.Raw.empty()) return;
  std::string raw = std::move(Current.Raw);
  auto lines = std::move(Current.RawLines);
  // A moved-from string or vector has no specified content, so both are emptied for the next
  // paragraph.
  Current.Raw.clear();
  Current.RawLines.clear();
  AddParagraph(raw, true, lines);
}

void THelpCompiler::AddParagraph(std::string_view raw, bool wrap,
                                 const std::vector<std::pair<size_t, std::string>>& lines) {
  // Finds the last source line that starts at or before offset. With starts 0 and 4, offset 3
  // belongs to the first line and offset 4 to the second. lines must not be empty.
  auto whereAt = [&](size_t offset) {
    size_t k = 0;
    while (k + 1 < lines.size() && lines[k + 1].first <= offset) ++k;
    return lines[k].second;
  };

  std::string text;
  std::vector<TRefText> refs;
  std::vector<std::string> refWhere;
  // The entry is not touched until the whole text has been read, so an error drops the paragraph
  // together with its references.
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '{') {
      text += raw[i];
      continue;
    }
    if (i + 1 < raw.size() && raw[i + 1] == '{') {
      text += '{';
      ++i;
      continue;
    }
    size_t close = raw.find('}', i);
    if (close == std::string_view::npos) {
      Error(whereAt(i), "cross reference without its closing }");
      return;
    }
    std::string_view inner = raw.substr(i + 1, close - i - 1);
    // The last colon separates the target, so the shown text may contain colons: "{Note:
    // see:FILE}" shows "Note: see". A "{" inside means that an earlier reference was not closed,
    // as in "{Open {Save:SAVE}".
    size_t colon = inner.rfind(':');
    if (colon == std::string_view::npos || inner.find('{') != std::string_view::npos) {
      Error(whereAt(i), "cross reference must be {text:target}: {" + std::string(inner) + "}");
      return;
    }
    std::string_view shown = inner.substr(0, colon);
    std::string_view target = Trim(inner.substr(colon + 1));
    if (Trim(shown).empty() || target.empty()) {
      Error(whereAt(i), "cross reference needs a text and a target: {" + std::string(inner) + "}");
      return;
    }
    refs.push_back({text.size(), shown.size(), std::string(target)});
    refWhere.push_back(whereAt(i));
    text += shown;
    i = close;
  }

  tv::THelpFileEntry& entry = Entries.back();
  std::vector<tv::THelpParagraph>& paras = entry.Topic.Paragraphs;
  // This limit also keeps the offsets and lengths below within uint16_t.
  if (text.size() > 65535) {
    Error(lines.front().second, "paragraph longer than 65535 characters");
    return;
  }
  if (paras.size() >= 65534) {
    Error(lines.front().second, "topic has more than 65535 paragraphs");
    return;
  }
  // The blank line is added only when more text follows, so blank lines at the start or end of a
  // topic leave nothing behind.
  if (Current.Blank && !paras.empty()) paras.push_back({false, ""});
  Current.Blank = false;
  paras.push_back({wrap, std::move(text)});
  for (size_t r = 0; r < refs.size(); ++r) {
    entry.Topic.CrossRefs.push_back(
        {uint16_t(paras.size() - 1), uint16_t(refs[r].Offset), uint16_t(refs[r].Length), 0});
    // Indexes are kept instead of pointers, because both vectors may move their elements as they
    // grow. The target stays 0 until Finish fills it in.
    Pending.push_back(
        {Entries.size() - 1, entry.Topic.CrossRefs.size() - 1, refs[r].Target, refWhere[r]});
  }
}

std::vector<tv::THelpFileEntry> THelpCompiler::Finish() {
  CloseTopic();
  for (const TPendingRef& p : Pending) {
    uint16_t target = 0;
    bool found;
    // Any context of a topic is accepted as a numeric target, not just its first.
    if (ParseContext(p.Target, target)) {
      found = ContextWhere.count(target) != 0;
    } else {
      auto it = Names.find(p.Target);
      found = it != Names.end();
      if (found) target = it->second;
    }
    if (!found) {
      Error(p.Where, "cross reference to unknown topic " + p.Target);
      continue;
    }
    Entries[p.Entry].Topic.CrossRefs[p.Ref].Target = target;
  }
  Pending.clear();
  std::vector<tv::THelpFileEntry> out;
  // Entries are dropped only now, since the indexes in Pending count the broken topics too.
  for (tv::THelpFileEntry& e : Entries)
    if (!e.Contexts.empty()) out.push_back(std::move(e));
  Entries.clear();
  return out;
}

}  // namespace korm::help
