// Validators: objects an input line consults to accept or refuse what is typed
// into it, and to convert its text to and from its data record.
//
// Every validator record starts with Options (Word: voFill 0x0001, voTransfer
// 0x0002). ObjType 80 TPXPictureValidator adds Pic (string record: the
// picture); 81 TFilterValidator adds ValidChars (set of Char, 32 bytes); 82
// TRangeValidator adds ValidChars, Min (LongInt) and Max (LongInt); 83
// TStringLookUpValidator adds Strings (tagged object: a TStringCollection of the
// valid entries, or nil). Status is run-time state and is not stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/collection.hpp"
#include "tv/registry.hpp"
#include "tv/stream.hpp"

namespace tv {

enum : uint16_t {
  voFill = 0x0001,
  voTransfer = 0x0002,
  voReserved = 0x00FC,
};

// TValidator::Status.
enum : uint16_t {
  vsOk = 0,
  vsSyntax = 1,  // the validator itself is unusable (a picture with bad syntax)
};

enum class TVTransfer { vtDataSize, vtSetData, vtGetData };

// Shows a validator's complaint to the user (an error box with an OK button in
// the running program). Null, the default, shows nothing; the message-box unit
// plugs itself in here so that validators need no views.
using TValidatorErrorHook = void (*)(const std::string& message);
extern TValidatorErrorHook ValidatorErrorHook;

class TValidator : public TObject {
 public:
  TValidator() = default;
  explicit TValidator(TStream& s);
  void Store(TStream& s) const override;

  // Shows why the last text was refused.
  virtual void Error();
  // Called for every change while typing; may complete s (auto fill) unless
  // suppressFill is set.
  virtual bool IsValidInput(std::string& s, bool suppressFill);
  // Called for the whole text when the field is to be left.
  virtual bool IsValid(const std::string& s);
  // With voTransfer, a validator converts between the text and the field's data
  // record itself; the result is the size of that data (0 = not handled).
  virtual uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag);
  // IsValid, and Error when it fails.
  bool Valid(const std::string& s);

  uint16_t Status = vsOk;
  uint16_t Options = 0;

 protected:
  static void ShowError(const std::string& message);
};

// Results of TPXPictureValidator::Picture.
enum class TPicResult {
  prComplete,
  prIncomplete,
  prEmpty,
  prError,
  prSyntax,
  prAmbiguous,
  prIncompNoFill,
};

// Picture syntax: '#' a digit, '?' a letter, '&' a letter made upper case, '!'
// any character made upper case, '@' any character, '*n' n repetitions of the
// following item ('*' alone: any number), '[...]' an optional part, '{...}' a
// group, ',' separates alternatives, ';' takes the next character literally;
// every other character must be typed as it stands (case ignored; a blank is
// replaced by it).
class TPXPictureValidator : public TValidator {
 public:
  TPXPictureValidator(std::string_view pic, bool autoFill);
  explicit TPXPictureValidator(TStream& s);
  void Store(TStream& s) const override;

  void Error() override;
  bool IsValidInput(std::string& s, bool suppressFill) override;
  bool IsValid(const std::string& s) override;
  // Matches input against the picture. With autoFill, literal characters that
  // must follow are appended to input when the rest of it matches.
  virtual TPicResult Picture(std::string& input, bool autoFill);

  std::string Pic;  // empty: no picture, everything is accepted
};

class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(const TCharSet& validChars);
  explicit TFilterValidator(std::string_view validChars);
  explicit TFilterValidator(TStream& s);
  void Store(TStream& s) const override;

  void Error() override;
  bool IsValidInput(std::string& s, bool suppressFill) override;
  bool IsValid(const std::string& s) override;

  TCharSet ValidChars;
};

// Accepts decimal numbers from Min to Max; with voTransfer its data is a LongInt.
class TRangeValidator : public TFilterValidator {
 public:
  TRangeValidator(int32_t min, int32_t max);
  explicit TRangeValidator(TStream& s);
  void Store(TStream& s) const override;

  void Error() override;
  bool IsValid(const std::string& s) override;
  uint16_t Transfer(std::string& s, void* buffer, TVTransfer flag) override;

  int32_t Min = 0;
  int32_t Max = 0;
};

// Accepts texts that Lookup finds; the base finds nothing.
class TLookupValidator : public TValidator {
 public:
  TLookupValidator() = default;
  explicit TLookupValidator(TStream& s) : TValidator(s) {}

  bool IsValid(const std::string& s) override { return Lookup(s); }
  virtual bool Lookup(const std::string& s);
};

class TStringLookUpValidator : public TLookupValidator {
 public:
  explicit TStringLookUpValidator(std::unique_ptr<TStringCollection> strings);
  explicit TStringLookUpValidator(TStream& s);
  void Store(TStream& s) const override;

  void Error() override;
  bool Lookup(const std::string& s) override;
  // Takes a new list; the old one is freed.
  void NewStringList(std::unique_ptr<TStringCollection> strings);

  std::unique_ptr<TStringCollection> Strings;  // may be null: nothing is valid
};

// Reads a decimal number with an optional sign as a LongInt; false when the
// text is not one (empty, other characters, out of range).
bool StrToLong(std::string_view text, int32_t& value);

extern TStreamRec RPXPictureValidator;
extern TStreamRec RFilterValidator;
extern TStreamRec RRangeValidator;
extern TStreamRec RStringLookupValidator;

// Registers the validators (80-83); calling it again does nothing.
void RegisterValidators();

}  // namespace tv
