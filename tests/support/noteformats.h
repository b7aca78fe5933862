/*
 * Lists every note format for the suites that run over all of them, one record per format. Each
 * record carries a describe function and factories that build the format's entry window and, when
 * it has one, its reprint window from an AppContext. A suite takes one record as its parameter and
 * calls these factories to get fresh windows. The flags then tell the suite which steps apply to
 * that format.
 */
#pragma once
// Every note format's windows, for the suites that run over all of them: a
// format joins by adding its windows to kFormats.
#include <functional>
#include <memory>
#include <ostream>

#include "formats/format1/format1.h"
#include "formats/format1/hdcd1.h"
#include "formats/format1/svrek1.h"
#include "formats/format2/format2.h"
#include "formats/format2/hdcd2.h"
#include "formats/format2/svrek2.h"
#include "formats/format3/format3.h"
#include "formats/format3/hdcd3.h"
#include "formats/format3/svrek3.h"
#include "formats/format4/format4.h"
#include "formats/format4/hdcd4.h"
#include "formats/format4/svrek4.h"
#include "formats/format5/format5.h"
#include "formats/format5/hdcd5.h"
#include "formats/format5/svrek5.h"
#include "formats/format6/format6.h"
#include "formats/format6/hdcd6.h"
#include "formats/format6/svrek6.h"
#include "formats/format7/format7.h"
#include "formats/format7/hdcd7.h"
#include "formats/format7/svrek7.h"
#include "formats/format8/format8.h"
#include "formats/format8/hdcd8.h"
#include "formats/format8/svrek8.h"
#include "formats/format9/format9.h"
#include "formats/format9/svrek9.h"
#include "formats/spare/formatten.h"
#include "formats/spare/svrekten.h"

namespace hd::test {

// One format's test data; the factories build a new window on each call, owned by the caller.
struct Format {
  const char* name;
  int number;  // as the picker tags spell it
  std::function<NoteDescription()> describe;
  std::function<std::unique_ptr<NoteWindow>(AppContext&)> entry;
  std::function<std::unique_ptr<ReprintWindow>(AppContext&)> reprint;  // none yet when empty
  bool needsQuantity = true;  // "请输入数量" before the print question
  bool prints = true;         // false until the format's pages are built
};

// Google Test looks this up to print a parameter, so test names and failures show the format's
// name rather than raw bytes.
inline void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

// Wraps construction of W in a factory returning the base type Base, so formats with different
// window classes share one table.
template <class W, class Base>
std::function<std::unique_ptr<Base>(AppContext&)> make() {
  return [](AppContext& c) { return std::unique_ptr<Base>(std::make_unique<W>(c)); };
}

// Fields fill in order, so a lone trailing false sets needsQuantity (svrek6, svrek7, svrek9,
// svrekten), {} leaves reprint empty for svrek9 and svrekten, and prints keeps its default true in
// every entry.
inline const Format kFormats[] = {
    {"svrek1", 1, describeFormatOne, make<Svrek1, NoteWindow>(), make<Hdcd1, ReprintWindow>()},
    {"svrek2", 2, describeFormatTwo, make<Svrek2, NoteWindow>(), make<Hdcd2, ReprintWindow>()},
    {"svrek3", 3, describeFormatThree, make<Svrek3, NoteWindow>(), make<Hdcd3, ReprintWindow>()},
    {"svrek4", 4, describeFormatFour, make<Svrek4, NoteWindow>(), make<Hdcd4, ReprintWindow>()},
    {"svrek5", 5, describeFormatFive, make<Svrek5, NoteWindow>(), make<Hdcd5, ReprintWindow>()},
    {"svrek6", 6, describeFormatSix, make<Svrek6, NoteWindow>(), make<Hdcd6, ReprintWindow>(),
     false},
    {"svrek7", 7, describeFormatSeven, make<Svrek7, NoteWindow>(), make<Hdcd7, ReprintWindow>(),
     false},
    {"svrek8", 8, describeFormatEight, make<Svrek8, NoteWindow>(), make<Hdcd8, ReprintWindow>()},
    {"svrek9", 9, describeFormatNine, make<Svrek9, NoteWindow>(), {}, false},
    {"svrekten", 10, describeFormatTen, make<Svrekten, NoteWindow>(), {}, false},
};

}  // namespace hd::test
