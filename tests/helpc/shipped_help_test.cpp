// The help that VARNO ships, compiled from data/help as the build does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "help_build.h"
#include "help/help_fixture.h"

namespace {

constexpr int HelpViewWidth = 76;  // the help window's text area

std::vector<std::string> ShippedSources() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(VARNO_SOURCE_DIR "/data/help")) {
    if (entry.path().extension() == ".txt") paths.push_back(entry.path().string());
  }
  // A directory is listed in no set order; sorting gives the compiler the same sequence of files
  // on each run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Compiles the shipped sources once for the whole suite and keeps the bytes and the error text in
// static strings. Each test then opens a help file of its own over those bytes, so no test sees
// stream state left by another.
class ShippedHelpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TDiagnostics diag;
    auto bytes = BuildHelpFile(ShippedSources(), diag);
    std::ostringstream errors;
    diag.Print(errors);
    Errors_ = new std::string(errors.str());
    // A failed build has no bytes; the empty string takes their place until SetUp stops on the
    // error text.
    Bytes_ = new std::string(bytes.value_or(""));
  }
  static void TearDownTestSuite() {
    delete Errors_;
    delete Bytes_;
  }
  void SetUp() override {
    // A fatal failure here keeps the test body from running, and the comparison prints the
    // compiler's messages.
    ASSERT_EQ(*Errors_, "");
    RegisterHelpTypes();
    ClearHistoryForTest();
    File_ = std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(*Bytes_));
    ASSERT_EQ(File_->Stream().Status, stOk);
  }

  std::unique_ptr<THelpTopic> Topic(uint16_t context) {
    auto topic = File_->GetTopic(context);
    // The width is set before the topic is handed out because line numbers and reference places
    // depend on it.
    topic->SetWidth(HelpViewWidth);
    return topic;
  }
  bool Exists(uint16_t context) const { return File_->Index().Position(context) > 0; }

  static std::string* Errors_;
  static std::string* Bytes_;
  std::unique_ptr<THelpFile> File_;
};

std::string* ShippedHelpTest::Errors_ = nullptr;
std::string* ShippedHelpTest::Bytes_ = nullptr;

TEST_F(ShippedHelpTest, TopicsThatTheIdeAsksForExist) {
  // The contents, the help on help and the opcode index, which the tests below open by these
  // numbers.
  for (uint16_t context : {10000, 2, 10407}) EXPECT_TRUE(Exists(context)) << context;
  // The help contexts of the Edit and Window menu items.
  for (uint16_t context = 0xFF10; context <= 0xFF14; ++context) EXPECT_TRUE(Exists(context));
  for (uint16_t context = 0xFF20; context <= 0xFF27; ++context) EXPECT_TRUE(Exists(context));
}

TEST_F(ShippedHelpTest, EveryTopicIsReachableFromTheContentsByCrossReferences) {
  // A target enters seen when it is queued, not when it is visited, so topics that link to each
  // other are queued once and the walk ends. The order of visits doesn't matter.
  std::set<uint16_t> seen{10000};
  std::vector<uint16_t> queue{10000};
  while (!queue.empty()) {
    const uint16_t context = queue.back();
    queue.pop_back();
    auto topic = Topic(context);
    for (int i = 1; i <= topic->GetNumCrossRefs(); ++i) {
      const uint16_t target = topic->GetCrossRef(i).Ref;
      ASSERT_TRUE(Exists(target)) << context << " -> " << target;
      if (seen.insert(target).second) queue.push_back(target);
    }
  }
  for (uint16_t context : File_->Index().Contexts()) {
    EXPECT_TRUE(seen.contains(context)) << "unreachable topic " << context;
  }
}

TEST_F(ShippedHelpTest, HelpOnHelpNamesEveryKeyOfTheHelpWindow) {
  auto topic = Topic(2);
  std::string text;
  for (int n = 1; n <= topic->NumLines(); ++n) text += topic->GetLine(n) + "\n";
  // The leading line break and blank tie each key to the start of an indented line, so Shift+Tab
  // doesn't satisfy the search for Tab; the blank after it keeps F1 from matching F10.
  for (const char* key : {"\n Tab ", "\n Shift+Tab ", "\n Enter ", "\n Alt+B ", "\n Alt+C ", "\n F1 ", "\n Esc "})
    EXPECT_NE(text.find(key), std::string::npos) << key;
}

TEST_F(ShippedHelpTest, EveryLineFitsTheHelpWindow) {
  for (uint16_t context : File_->Index().Contexts()) {
    auto topic = Topic(context);
    for (int n = 1; n <= topic->NumLines(); ++n) {
      std::string line = topic->GetLine(n);
      // A wrapped line keeps the blank it was broken at and may be 77 characters long with it, so
      // trailing blanks don't count. For a line of blanks find_last_not_of gives npos, and npos +
      // 1 is 0, which erases all of it.
      line.erase(line.find_last_not_of(' ') + 1);
      EXPECT_LE(line.size(), static_cast<size_t>(HelpViewWidth))
          << "topic " << context << " line " << n << ": " << line;
    }
  }
}

// The mnemonics a topic is about: its title up to " - ", e.g. "JE, JZ".
std::set<std::string> TitleMnemonics(THelpTopic& topic) {
  std::string title = topic.GetLine(1);
  // Without " - " find gives npos and substr keeps the whole title. "JE, JZ - ..." leaves "JE,
  // JZ", which splits at the comma into "JE" and " JZ"; the leading blank is then removed.
  title = title.substr(0, title.find(" - "));
  std::set<std::string> names;
  std::istringstream in(title);
  for (std::string name; std::getline(in, name, ',');) {
    name.erase(0, name.find_first_not_of(' '));
    names.insert(name);
  }
  return names;
}

TEST_F(ShippedHelpTest, OpcodeIndexLeadsEveryMnemonicToItsTopic) {
  const char* const mnemonics[] = {
      // 8086/8088
      "AAA", "AAD", "AAM", "AAS", "ADC", "ADD", "AND", "CALL", "CBW", "CLC", "CLD", "CLI", "CMC",
      "CMP", "CMPS", "CMPSB", "CMPSW", "CS:", "CWD", "DAA", "DAS", "DEC", "DIV", "DS:", "ES:",
      "ESC", "HLT", "IDIV", "IMUL", "IN", "INC", "INT", "INTO", "IRET", "JA", "JAE", "JB", "JBE",
      "JC", "JCXZ", "JE", "JG", "JGE", "JL", "JLE", "JMP", "JNA", "JNAE", "JNB", "JNBE", "JNC",
      "JNE", "JNG", "JNGE", "JNL", "JNLE", "JNO", "JNP", "JNS", "JNZ", "JO", "JP", "JPE", "JPO",
      "JS", "JZ", "LAHF", "LDS", "LEA", "LES", "LOCK", "LODS", "LODSB", "LODSW", "LOOP",
      "LOOPE", "LOOPNE", "LOOPNZ", "LOOPZ", "MOV", "MOVS", "MOVSB", "MOVSW", "MUL", "NEG",
      "NOP", "NOT", "OR", "OUT", "POP", "POPF", "PUSH", "PUSHF", "RCL", "RCR", "REP", "REPE",
      "REPNE", "REPNZ", "REPZ", "RET", "RETF", "RETN", "ROL", "ROR", "SAHF", "SAL", "SAR", "SBB",
      "SCAS", "SCASB", "SCASW", "SHL", "SHR", "SS:", "STC", "STD", "STI", "STOS", "STOSB",
      "STOSW", "SUB", "TEST", "WAIT", "FWAIT", "XCHG", "XLAT", "XLATB", "XOR",
      // 80186
      "BOUND", "ENTER", "INS", "INSB", "INSW", "LEAVE", "OUTS", "OUTSB", "OUTSW", "POPA", "PUSHA",
      // 80286
      "ARPL", "CLTS", "LAR", "LGDT", "LIDT", "LLDT", "LMSW", "LSL", "LTR", "SGDT", "SIDT", "SLDT",
      "SMSW", "STR", "VERR", "VERW"};

  auto index = Topic(10407);
  std::map<std::string, uint16_t> listed;
  for (int i = 1; i <= index->GetNumCrossRefs(); ++i) {
    THelpCrossRefPlace ref = index->GetCrossRef(i);
    // Keyed by the text shown for the reference, so the index must spell a name exactly as in the
    // list above, "CS:" with its colon.
    listed[index->GetLine(ref.Line).substr(ref.Column, ref.Length)] = ref.Ref;
  }
  for (const char* mnemonic : mnemonics) {
    auto it = listed.find(mnemonic);
    if (it == listed.end()) {
      ADD_FAILURE() << mnemonic << " is missing from the opcode index";
      // Goes on to the next name so that one run reports all that are missing.
      continue;
    }
    auto topic = Topic(it->second);
    EXPECT_TRUE(TitleMnemonics(*topic).contains(mnemonic))
        << mnemonic << " leads to \"" << topic->GetLine(1) << "\"";
    // Each instruction topic shows its operands, its flags and an example.
    std::string text;
    for (int n = 1; n <= topic->NumLines(); ++n) text += topic->GetLine(n) + "\n";
    // The line break at the end of each part requires that nothing follows it on its line, not
    // even a blank.
    for (const char* part : {" Operanden\n", " Flags   O D I T S Z A P C\n", " Beispiel\n"}) {
      EXPECT_NE(text.find(part), std::string::npos) << mnemonic << " lacks" << part;
    }
  }
}

}  // namespace
