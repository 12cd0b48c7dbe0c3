// Validators: the picture matcher, the character filter, the number range and
// the string lookup, with their records.
#include "tv/validator.hpp"

#include <cstring>
#include <limits>

namespace tv {

// The complaints the validators show, kept together so that they read alike.
namespace {
constexpr const char* kPictureText = "The input does not match the required form:\n";
constexpr const char* kFilterText = "The input contains a character that is not allowed here.";
constexpr const char* kRangeText = "The value must be a whole number from %MIN% to %MAX%.";
constexpr const char* kLookupText = "The input is not one of the valid entries.";
}  // namespace

TValidatorErrorHook ValidatorErrorHook = nullptr;

// --- TValidator -------------------------------------------------------------

TValidator::TValidator(TStream& s) {
  Options = s.ReadWord();
}

void TValidator::Store(TStream& s) const {
  s.WriteWord(Options);
}

void TValidator::ShowError(const std::string& message) {
  if (ValidatorErrorHook != nullptr) ValidatorErrorHook(message);
}

void TValidator::Error() {}

bool TValidator::IsValidInput(std::string&, bool) {
  return true;
}

bool TValidator::IsValid(const std::string&) {
  return true;
}

uint16_t TValidator::Transfer(std::string&, void*, TVTransfer) {
  return 0;
}

bool TValidator::Valid(const std::string& s) {
  if (IsValid(s)) return true;
  Error();
  return false;
}

// --- Picture matching -------------------------------------------------------

namespace {

bool IsNumber(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
bool IsComplete(TPicResult r) {
  return r == TPicResult::prComplete || r == TPicResult::prAmbiguous;
}
bool IsIncomplete(TPicResult r) {
  return r == TPicResult::prIncomplete || r == TPicResult::prIncompNoFill;
}

// The longest text an input line can hold; auto fill never grows past it.
constexpr size_t kMaxInput = 255;

// One match of an input against a picture. I walks the picture, J the input;
// every "term" is the picture position where the part being matched ends.
// Positions beyond the picture read as '\0', so no step reads out of bounds,
// and every loop either advances I or J or stops.
class TPictureMatcher {
 public:
  TPictureMatcher(const std::string& pic, std::string& input)
      : Pic(pic), N(int(pic.size())), Input(input) {}

  TPicResult Run(bool autoFill) {
    using enum TPicResult;
    if (!SyntaxCheck()) return prSyntax;
    if (Input.empty()) return prEmpty;

    I = J = 0;
    TPicResult rslt = Process(N);
    if (rslt != prError && rslt != prSyntax && J < int(Input.size())) rslt = prError;

    if (rslt == prIncomplete && autoFill) {
      bool reprocess = false;
      while (I < N && std::strchr("#?&!@*{}[],", P(I)) == nullptr && Input.size() < kMaxInput) {
        if (P(I) == ';') ++I;
        Input += P(I);
        ++I;
        reprocess = true;
      }
      I = J = 0;
      if (reprocess) rslt = Process(N);
    }

    if (rslt == prAmbiguous) return prComplete;
    if (rslt == prIncompNoFill) return prIncomplete;
    return rslt;
  }

 private:
  char P(int k) const { return k >= 0 && k < N ? Pic[size_t(k)] : '\0'; }

  bool SyntaxCheck() const {
    if (N == 0) return false;
    if (Pic[size_t(N - 1)] == ';') return false;
    if (Pic[size_t(N - 1)] == '*' && (N < 2 || Pic[size_t(N - 2)] != ';')) return false;
    int brk = 0, brc = 0;
    for (int i = 0; i < N; ++i) {
      if (Pic[size_t(i)] == ';')
        ++i;
      else
        Nest(Pic[size_t(i)], brk, brc);
    }
    return brk == 0 && brc == 0;
  }

  // Follows the nesting of optional [] and grouped {} parts at character c.
  static void Nest(char c, int& brk, int& brc) {
    switch (c) {
      case '[':
        ++brk;
        break;
      case ']':
        --brk;
        break;
      case '{':
        ++brc;
        break;
      case '}':
        --brc;
        break;
      default:
        break;
    }
  }

  void Consume(char c) {
    Input[size_t(J)] = c;
    ++J;
    ++I;
  }

  // Moves i past one picture item: a character, an escaped character, a
  // bracketed group or a repetition with its item.
  void ToGroupEnd(int& i, int term) const {
    int brk = 0, brc = 0;
    do {
      if (i >= term) return;
      switch (P(i)) {
        case ';':
          ++i;
          break;
        case '*':
          ++i;
          while (IsNumber(P(i))) ++i;
          ToGroupEnd(i, term);
          continue;
        default:
          Nest(P(i), brk, brc);
          break;
      }
      ++i;
    } while (brk != 0 || brc != 0);
  }

  // Moves I to the start of the next alternative; false when there is none.
  bool SkipToComma(int term) {
    do {
      ToGroupEnd(I, term);
    } while (I < term && P(I) != ',');
    if (P(I) == ',') ++I;
    return I < term;
  }

  int CalcTerm(int term) const {
    int k = I;
    ToGroupEnd(k, term);
    return k;
  }

  TPicResult Iteration(int term) {
    using enum TPicResult;
    int count = 0;
    ++I;
    while (IsNumber(P(I))) {
      if (count < 1000) count = count * 10 + (P(I) - '0');
      ++I;
    }
    if (I > term) return prSyntax;

    const int start = I;
    const int itemTerm = CalcTerm(term);
    TPicResult rslt = prEmpty;
    if (count != 0) {
      for (int l = 0; l < count; ++l) {
        I = start;
        const int before = J;
        rslt = Process(itemTerm);
        if (!IsComplete(rslt)) {
          // Every repetition is required, so running out of input is incomplete.
          if (rslt == prEmpty) rslt = prIncomplete;
          return rslt;
        }
        // One that takes no input matches the same way each time: the rest
        // would change nothing (and nested counts would take forever).
        if (J == before) break;
      }
    } else {
      for (;;) {
        I = start;
        const int before = J;
        rslt = Process(itemTerm);
        // A repetition that matches without taking input would repeat forever.
        if (!IsComplete(rslt) || J == before) break;
      }
      if (rslt == prEmpty || rslt == prError) rslt = prAmbiguous;
    }
    I = itemTerm;
    return rslt;
  }

  TPicResult Group(int term) {
    const int groupTerm = CalcTerm(term);
    ++I;
    TPicResult rslt = Process(groupTerm - 1);
    if (!IsIncomplete(rslt)) I = groupTerm;
    return rslt;
  }

  // The input ran out: the rest of the picture may consist of optional parts.
  TPicResult CheckComplete(TPicResult rslt, int term) const {
    int j = I;
    if (IsIncomplete(rslt)) {
      while (j < term) {
        if (P(j) == '[') {
          ToGroupEnd(j, term);
        } else if (P(j) == '*' && !IsNumber(P(j + 1))) {
          ++j;
          ToGroupEnd(j, term);
        } else {
          break;
        }
      }
      if (j == term) rslt = TPicResult::prAmbiguous;
    }
    return rslt;
  }

  TPicResult Scan(int term) {
    using enum TPicResult;
    TPicResult rslt = prEmpty;
    while (I < term && P(I) != ',') {
      if (J >= int(Input.size())) return CheckComplete(rslt, term);
      char ch = Input[size_t(J)];
      switch (P(I)) {
        case '#':
          if (!IsNumber(ch)) return prError;
          Consume(ch);
          break;
        case '?':
          if (!IsLetter(ch)) return prError;
          Consume(ch);
          break;
        case '&':
          if (!IsLetter(ch)) return prError;
          Consume(UpCase(ch));
          break;
        case '!':
          Consume(UpCase(ch));
          break;
        case '@':
          Consume(ch);
          break;
        case '*':
          rslt = Iteration(term);
          if (!IsComplete(rslt)) return rslt;
          break;
        case '{':
          rslt = Group(term);
          if (!IsComplete(rslt)) return rslt;
          break;
        case '[':
          rslt = Group(term);
          if (IsIncomplete(rslt)) return rslt;
          if (rslt == prError) rslt = prAmbiguous;
          break;
        default:
          if (P(I) == ';') ++I;
          if (UpCase(P(I)) != UpCase(ch)) {
            if (ch != ' ') return prError;
          }
          Consume(P(I));
          break;
      }
      rslt = rslt == prAmbiguous ? prIncompNoFill : prIncomplete;
    }
    return rslt == prIncompNoFill ? prAmbiguous : prComplete;
  }

  // Tries the alternatives of the part that ends at term, one after another.
  TPicResult Process(int term) {
    using enum TPicResult;
    bool incomp = false;
    int oldI = I, oldJ = J, incompI = 0, incompJ = 0;
    TPicResult rslt;
    do {
      rslt = Scan(term);
      // A complete match counts only if it got further than an incomplete one.
      if (IsComplete(rslt) && incomp && J < incompJ) {
        rslt = prIncomplete;
        J = incompJ;
      }
      if (rslt == prError || rslt == prIncomplete) {
        TPicResult result = rslt;
        if (!incomp && rslt == prIncomplete) {
          incomp = true;
          incompI = I;
          incompJ = J;
        }
        I = oldI;
        J = oldJ;
        if (!SkipToComma(term)) {
          if (incomp) {
            result = prIncomplete;
            I = incompI;
            J = incompJ;
          }
          return result;
        }
        oldI = I;
      }
    } while (rslt == prError || rslt == prIncomplete);
    return (rslt == prComplete && incomp) ? prAmbiguous : rslt;
  }

  const std::string& Pic;
  const int N;
  std::string& Input;
  int I = 0;
  int J = 0;
};

}  // namespace

// --- TPXPictureValidator ----------------------------------------------------

TPXPictureValidator::TPXPictureValidator(std::string_view pic, bool autoFill)
    : Pic(pic.substr(0, 255)) {
  if (autoFill) Options |= voFill;
  std::string empty;
  if (!Pic.empty() && Picture(empty, false) != TPicResult::prEmpty) Status = vsSyntax;
}

TPXPictureValidator::TPXPictureValidator(TStream& s) : TValidator(s), Pic(s.ReadStr()) {}

void TPXPictureValidator::Store(TStream& s) const {
  TValidator::Store(s);
  s.WriteStr(Pic);
}

void TPXPictureValidator::Error() {
  ShowError(kPictureText + Pic);
}

bool TPXPictureValidator::IsValidInput(std::string& s, bool suppressFill) {
  if (Pic.empty()) return true;
  return Picture(s, (Options & voFill) != 0 && !suppressFill) != TPicResult::prError;
}

bool TPXPictureValidator::IsValid(const std::string& s) {
  if (Pic.empty()) return true;
  std::string text = s;
  TPicResult r = Picture(text, false);
  return r == TPicResult::prComplete || r == TPicResult::prEmpty;
}

TPicResult TPXPictureValidator::Picture(std::string& input, bool autoFill) {
  return TPictureMatcher(Pic, input).Run(autoFill);
}

// --- TFilterValidator -------------------------------------------------------

TFilterValidator::TFilterValidator(const TCharSet& validChars) : ValidChars(validChars) {}

TFilterValidator::TFilterValidator(std::string_view validChars) {
  for (char c : validChars) ValidChars.set(uint8_t(c));
}

TFilterValidator::TFilterValidator(TStream& s) : TValidator(s), ValidChars(s.ReadCharSet()) {}

void TFilterValidator::Store(TStream& s) const {
  TValidator::Store(s);
  s.WriteCharSet(ValidChars);
}

void TFilterValidator::Error() {
  ShowError(kFilterText);
}

bool TFilterValidator::IsValidInput(std::string& s, bool) {
  for (char c : s)
    if (!ValidChars.test(uint8_t(c))) return false;
  return true;
}

bool TFilterValidator::IsValid(const std::string& s) {
  std::string copy = s;
  return IsValidInput(copy, true);
}

// --- TRangeValidator --------------------------------------------------------

bool StrToLong(std::string_view text, int32_t& value) {
  value = 0;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!IsNumber(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  value = int32_t(v);
  return true;
}

TRangeValidator::TRangeValidator(int32_t min, int32_t max)
    : TFilterValidator(std::string_view("0123456789+-")), Min(min), Max(max) {
  if (min >= 0) ValidChars.reset('-');
}

TRangeValidator::TRangeValidator(TStream& s)
    : TFilterValidator(s), Min(s.ReadLong()), Max(s.ReadLong()) {}

void TRangeValidator::Store(TStream& s) const {
  TFilterValidator::Store(s);
  s.WriteLong(Min);
  s.WriteLong(Max);
}

void TRangeValidator::Error() {
  std::string text = kRangeText;
  auto put = [&text](std::string_view key, int32_t v) {
    size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), std::to_string(v));
  };
  put("%MIN%", Min);
  put("%MAX%", Max);
  ShowError(text);
}

bool TRangeValidator::IsValid(const std::string& s) {
  if (!TFilterValidator::IsValid(s)) return false;
  int32_t value;
  return StrToLong(s, value) && value >= Min && value <= Max;
}

uint16_t TRangeValidator::Transfer(std::string& s, void* buffer, TVTransfer flag) {
  if ((Options & voTransfer) == 0) return 0;
  switch (flag) {
    case TVTransfer::vtGetData: {
      int32_t value;
      StrToLong(s, value);
      std::memcpy(buffer, &value, sizeof value);
      break;
    }
    case TVTransfer::vtSetData: {
      int32_t value;
      std::memcpy(&value, buffer, sizeof value);
      s = std::to_string(value);
      break;
    }
    case TVTransfer::vtDataSize:
      break;
  }
  return sizeof(int32_t);
}

// --- Lookup validators ------------------------------------------------------

bool TLookupValidator::Lookup(const std::string&) {
  return false;
}

TStringLookUpValidator::TStringLookUpValidator(std::unique_ptr<TStringCollection> strings)
    : Strings(std::move(strings)) {}

TStringLookUpValidator::TStringLookUpValidator(TStream& s) : TLookupValidator(s) {
  Strings = s.GetAs<TStringCollection>();
}

void TStringLookUpValidator::Store(TStream& s) const {
  TLookupValidator::Store(s);
  s.Put(Strings.get());
}

void TStringLookUpValidator::Error() {
  ShowError(kLookupText);
}

bool TStringLookUpValidator::Lookup(const std::string& s) {
  int index;
  return Strings != nullptr && Strings->Search(s, index);
}

void TStringLookUpValidator::NewStringList(std::unique_ptr<TStringCollection> strings) {
  Strings = std::move(strings);
}

// --- Registration -----------------------------------------------------------

TStreamRec RPXPictureValidator = MakeStreamRec<TPXPictureValidator>(80);
TStreamRec RFilterValidator = MakeStreamRec<TFilterValidator>(81);
TStreamRec RRangeValidator = MakeStreamRec<TRangeValidator>(82);
TStreamRec RStringLookupValidator = MakeStreamRec<TStringLookUpValidator>(83);

void RegisterValidators() {
  for (TStreamRec* rec :
       {&RPXPictureValidator, &RFilterValidator, &RRangeValidator, &RStringLookupValidator})
    if (!TRegistry::Global().IsRegistered(rec->ObjType)) RegisterType(*rec);
}

}  // namespace tv
