/*
 * Feeds the localisation code with small tables, or the packaged one, and checks what look-ups,
 * labels and the spreadsheet download make of them. Most tests build a label from JSON on a driven
 * application, change its text or the language, and then read the text, colours or font that
 * result. The table manager, the preferences and the time scale are reached through static calls,
 * so a test that restarts the driver sets up its platform options first. Expected errors are taken
 * from the driver by a part of their message. Language changes are tasks, which are either asked
 * for their result or awaited while frames run.
 */
#include "engine/base/Strings.h"
#include "engine/canvas/Text.h"
#include "engine/content/Assets.h"
#include "engine/content/TextAsset.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Preferences.h"
#include "support/Driver.h"
#include "ui/labels/LocalisedURLOpener.h"
#include "ui/labels/UILocLabelText.h"
#include "ui/labels/UILocLabelTextMesh.h"
#include "ui/localisation/GoogleSpreadsheetStream.h"
#include "ui/localisation/LocFontStyles.h"
#include "ui/localisation/LocNotifier.h"

#include <gmock/gmock.h>

using namespace Engine;
using testing::AllOf, testing::ElementsAre, testing::HasSubstr, testing::StartsWith, testing::Test,
    testing::ThrowsMessage;

namespace Nimbrel::Localisation {
namespace {

using Status = LocManager::LocStatus;
using enum LocLanguages;

// The columns stand in the order of the language numbers, English 0 to Spanish 4, so a row reads
// its cells in that order.
constexpr char Header[] = "id|English|French|German|Italian|Spanish\n";

class Localising : public Test {
protected:
  /// Each is written with "|" for the tab.
  static void UseTables(const std::vector<std::string>& texts) {
    // Rows are easier to read with "|", but it means that no cell in these tables can hold a "|"
    // of its own: it would become a tab and add a column.
    std::vector<std::shared_ptr<TextAsset>> tables;
    for (const std::string& text : texts)
      tables.push_back(std::make_shared<TextAsset>(Replace(text, "|", "\t")));
    // Asking for the result finishes the set-up here, so the look-ups that follow already see the
    // new tables.
    LocManager::RuntimeInitialise(tables).Result();
  }
  static void UseRows(const std::string& rows) { UseTables({Header + rows}); }
  static std::string Get(const LocStruct& text, LocLanguages language = English) {
    return LocManager::GetTextViaLocHashID(text, language);
  }

  // The fields go as they are into the label's JSON object, so they must be written as "key":
  // value pairs without outer braces. The doubled braces are literal ones for fmt. The font size
  // of 40 is the base for the size expected in the font test.
  Ref<UILocLabelTextMesh> Label(std::string_view fields, std::string_view size = "[900, 400]") {
    return driver
        .SpawnOnCanvas(fmt::format(R"({{"name": "Label", "RectTransform": {{"anchor": "center", "size": {}}},
          "Text": {{"fontSize": 40, "minScale": 1}}, "UILocLabelTextMesh": {{{}}}, "LocNotifier": {{}}}})",
                                   size, fields))
        ->GetComponent<UILocLabelTextMesh>();
  }

  // Declared before the driver because members are built in that order and the driver's
  // configuration reads it. The lambda holds this rather than a copy, so a test can change the
  // options and call Restart to have them used.
  PlatformOptions platform;
  Testing::Driver driver{
      {.configure = [this](ApplicationSettings& settings) { settings.Options<PlatformOptions>() = platform; }}};
};

TEST(LocIds, HashOverUtf16UpToTheFirstNul) {
  // The length 5 is given by hand because a plain literal would end at the NUL. As map keys the
  // two strings differ, yet both must give the hash of "abc".
  for (const auto& [id, hash] : std::map<std::string, int>{
           {"", 371857150}, {"abc", 1099313834}, {{"abc\0d", 5}, 1099313834}, {"A_CampCatastrophe", -2032089663}})
    EXPECT_EQ(LocID(id).Hash(), hash) << id;
  EXPECT_EQ("watch_ad"_loc.Hash(), 1229007131);
  // In UTF-8 this is six bytes, but in UTF-16 three units: one for é and a surrogate pair for the
  // plant. A hash taken over the bytes would therefore not match.
  EXPECT_EQ(LocID("é🌱").Hash(), LocID::HashOf(std::u16string_view(u"é🌱")));
}

TEST_F(Localising, EveryPackagedRowIsFoundByItsIdAndKeepsItsMarkersInEveryLanguage) {
  const auto font = Font::Default();
  // The rows are named in the loop's own initialiser because the span merely views them; a
  // temporary would be gone before the first pass. The first row is the header and is skipped.
  for (const auto rows = SplitLocTable(Assets::Load<TextAsset>("Loc_Strings")->Text());
       const LocTableLine& row : std::span(rows).subspan(1)) {
    // The table writes a line break as a backslash and an n, and a look-up returns a real one, so
    // the cells are converted before they are compared.
    const auto cells = Split(Replace(row.text, "\\n", "\n"), '\t');
    for (const LocLanguages language : LocManager::AllLocLanguages()) {
      const std::string text = Get(LocID(cells[0]), language);
      // Cell 0 is the id, so English (0) is in cell 1 and Spanish (4) in cell 5. This holds while
      // the packaged columns keep the order of the enumeration.
      ASSERT_EQ(text, cells[1 + int(language)]);
      // English is the measure: a marker must be present in a translation exactly when it is
      // present there. How often it occurs is not compared.
      for (const char* marker : {"[0]", "[1]", "[2]", "{0}", "{/}"})
        EXPECT_EQ(Engine::Contains(text, marker), Engine::Contains(cells[1], marker)) << row.text;
      // Beyond ASCII, a character with the same metrics as U+FFFD, the replacement character,
      // counts as missing from the default font.
      for (const char32_t character : ToUtf32(text))
        EXPECT_TRUE(character < 0x80 || font->Find(character).metrics != font->Find(0xFFFD).metrics) << row.text;
    }
  }
}

TEST_F(Localising, TablesAreReadByTheirOwnHeaderAndRowRules) {
  // Columns are found by name, whatever their case or order. The empty line is dropped without
  // being counted, whereas the line with one space counts and is reported. Within a table the
  // later row for "two" wins over "old"; between tables the first one to hold "one" wins, so
  // "hidden" is never seen.
  UseTables({"id|english|SPANISH|German|French|Italian\r\n\r\none|1|uno|eins|un|uno\n \ntwo|old|a|b|c|d\n"
             "two|a\\nb|dos||deux|due\n",
             "id|english|SPANISH|German|French|Italian\none|hidden|a|b|c|d\nthree|3|tres|drei|trois|tre"});
  // Here lines count from 1: the header is 1, "one" is 2 and the line with the space is 3.
  EXPECT_EQ(driver.TakeErrors("line 3: Incorrect number of columns (has 1, expected 5)"), 1);
  EXPECT_EQ(Get(LocID("one"), French), "un");
  EXPECT_EQ(Get(LocID("two")), "a\nb");
  EXPECT_EQ(Get(LocID("three"), Spanish), "tres");

  std::string text;
  EXPECT_EQ(LocManager::TryGetTextViaLocHashID(LocID("two"), German, text), Status::NoTextFoundForLanguage);
  // Rows, unlike lines, count from 0 at the header: "one" is 1, the line with the space 2, "two"
  // with "old" 3, and the "two" that is used 4.
  EXPECT_THAT(text, StartsWith("Row 4 does not contain any text for Language [German] in the Loc_Strings.csv file."));
  // Ids are case-sensitive, so "One" does not find "one".
  EXPECT_EQ(LocManager::TryGetTextViaLocHashID(LocID("One"), text), Status::BadLocHashId);
  // This id has a row in the packaged strings but none in the tables given here, which is told
  // apart from a hash that belongs to no id.
  EXPECT_EQ(LocManager::TryGetTextViaLocHashID("Revive_Advert"_loc, text), Status::BadLocTableLine);
  EXPECT_EQ(LocManager::TryGetTextViaLocHashID(LocID(), text), Status::Success);
  EXPECT_EQ(text, "");

  UseTables({"id|English|French\none|1|un"});
  // German, Italian and Spanish have no column, which makes three errors; a look-up in them then
  // gives the English cell.
  EXPECT_EQ(driver.TakeErrors("Defaulting to English text for this language."), 3);
  EXPECT_EQ(Get(LocID("one"), Italian), "1");
}

TEST_F(Localising, SubstitutionsComeBeforeHighlights) {
  UseRows("pair|[0] and [1], [0]|-|-|-|-\nhot|{0}[0]{/}|-|-|-|-");
  const LocID pair("pair"), hot("hot");
  // A marker is replaced wherever it occurs, and one without a substitution stays in the text.
  EXPECT_EQ(Get({pair, {"5"}}), "5 and [1], 5");
  // An empty substitution counts as none, so [0] stays while [1] is still filled.
  EXPECT_EQ(Get({pair, {"", "2"}}), "[0] and 2, [0]");
  // Markers are filled in order of their number, each over the text so far: [0] first gives "([1])
  // and [1], ([1])", and then [1] turns into 2 in all three places.
  EXPECT_EQ(Get({pair, {"([1])", "2"}}), "(2) and 2, (2)");
  // A figure that holds its own marker is taken as it is, not substituted again and again.
  EXPECT_EQ(Get({pair, {"x[0]"}}), "x[0] and [1], x[0]");
  EXPECT_EQ(Get({hot, {"a"}}), "{0}a{/}");
  EXPECT_EQ(Get({hot, std::vector{Color::Black()}}), "<color=#000000FF>[0]</color>");
  // The inner text becomes "{0}b{/}" and is put in place of [1] before the outer colours are
  // applied, so the outer colour fills the inner marker. A channel of 0.5 is 127.5 of 255, rounded
  // up to 128, or 80 in hex.
  EXPECT_EQ(Get({pair, {"a", LocSubstring(hot, {"b"})}, std::vector{Color{1, 0.5f, 0, 1}}}),
            "a and <color=#FF8000FF>b</color>, a");
}

TEST_F(Localising, ContentWritesASubstitutionAsATextOrAnIdWithItsOwn) {
  UseRows("pair|[0] and [1]|-|-|-|-\nnamed|Bean [0]|-|-|-|-");
  // Three forms are read: a plain string, an id with substitutions of its own, and an empty id
  // that gives way to the text beside it.
  const auto parts = FromJsonText<std::vector<LocSubstring>>(
      R"(["plain", {"id": "named", "substitutions": ["7"]}, {"id": "", "text": "own"}])");
  EXPECT_EQ(Get({LocID("pair"), {parts[0], parts[1]}}), "plain and Bean 7");
  EXPECT_EQ(parts[2].SubString(), "own");

  const LocID stored = FromJsonText<LocID>(ToJsonText(LocID("named")));
  EXPECT_EQ(stored, LocID("named"));
  // A bare hash number is read as an id too, not just the form that ToJsonText writes for a LocID.
  EXPECT_EQ(FromJsonText<LocID>(ToJsonText(stored.Hash())), stored);
  // An absent id gives an empty one and logs an error rather than throwing.
  EXPECT_TRUE(LocID::OrEmpty(std::nullopt).IsEmpty());
  EXPECT_EQ(driver.TakeErrors("LocID is unassigned"), 1);
}

TEST_F(Localising, TheFirstLabelIsInTheDevicesLanguageAndAStoredChoiceWins) {
  platform.language = "fr";
  driver.Restart();
  const auto label = Label(R"("id": "Revive_Advert")"), hidden = Label(R"("id": "Missing", "forceUpperCase": true)");
  EXPECT_EQ(label->TextMesh()->GetText(), "Voir une pub");

  // Setting the language through the manager lasts for this run; it is the notifier's
  // ChangeLanguage that stores the choice.
  LocManager::SetLanguage(Italian).Result();
  EXPECT_FALSE(Preferences::HasKey("CurrentLanguage"));
  // The label is inactive while the language changes, so it must catch up with German when it is
  // switched on again.
  hidden->Owner().SetActive(false);
  label->GetComponent<LocNotifier>()->ChangeLanguage(2).Result();
  hidden->Owner().SetActive(true);
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("Werbung ansehen", "TEXT FEHLT"));

  // The platform still says "fr", so German after the restart can only come from the stored
  // choice.
  driver.Restart();
  EXPECT_EQ(LocManager::GetTextViaLocHashID("Revive_Advert"_loc), "Werbung ansehen");
  // Languages run from 0 to 4, so 5 is out of range and is stored as English, 0. The default of -1
  // tells a stored 0 from a missing key.
  Label("")->GetComponent<LocNotifier>()->ChangeLanguage(5).Result();
  EXPECT_EQ(Preferences::GetInt("CurrentLanguage", -1), 0);
}

TEST_F(Localising, APlainLabelShowsItsTextInTheCurrentLanguage) {
  const auto label = driver
                         .SpawnOnCanvas(R"({"name": "Plain", "RectTransform": {"size": [600, 100]}, "Text": {},
                           "UILocLabelText": {"id": "Revive_Advert", "forceUpperCase": true}})")
                         ->GetComponent<UILocLabelText>();
  EXPECT_EQ(driver.TextOf("Plain"), "WATCH AD");
  EXPECT_EQ(label->CharacterCount(), 8);
  driver.Await(LocManager::SetLanguage(German));
  EXPECT_EQ(driver.TextOf("Plain"), "WERBUNG ANSEHEN");
  label->SetTextColour(Color::Black());
  EXPECT_EQ(label->TextLabel()->GetColor(), Color::Black());
}

TEST_F(Localising, AFailedLookUpFallsBackToEnglishUnlessTheBuildIsForDevelopment) {
  // An id without a row stops the label from being built, and the exception names both the
  // component and the id.
  EXPECT_THAT([&] { Label(R"("id": "Nonsense")"); },
              ThrowsMessage<JsonException>(AllOf(HasSubstr("UILocLabelTextMesh"), HasSubstr("'Nonsense'"))));
  for (const bool development : {false, true}) {
    platform = {.developmentBuild = development, .language = "de"};
    driver.Restart();
    // The German cell is left empty and the device language is German, so the look-up finds the
    // row but no text in it.
    UseRows("bean|Bean|Haricot||Fagiolo|Judía");
    // A development build puts the message itself on the label, and another build shows the
    // English text. The error is logged in both cases.
    EXPECT_THAT(Label(R"("id": "bean")")->TextMesh()->GetText(), StartsWith(development ? "Row 1 does not" : "Bean"));
    EXPECT_GE(driver.TakeErrors("'Label' => Row 1 does not contain"), 1);
  }
}

TEST_F(Localising, PlainTextLastsThroughALanguageChangeUntilTheNextId) {
  const auto label = Label(R"("id": "Revive_Advert")");
  label->SetTextDirectly("42");
  LocManager::SetLanguage(Spanish).Result();
  EXPECT_EQ(driver.TextOf("Label"), "42");
  label->Set("Revive_Advert"_loc);
  EXPECT_EQ(driver.TextOf("Label"), "Ver anuncio");
  // With localising switched off the label keeps what it shows, and even a text given directly is
  // not written.
  label->SetLocaliseText(false);
  label->SetTextDirectly("43");
  EXPECT_EQ(driver.TextOf("Label"), "Ver anuncio");
}

TEST_F(Localising, ATypewriterRevealsFiftyCharactersASecond) {
  const auto label = Label(R"("fadeInText": true)");
  int reveals = 0;
  label->OnCharacterFadeIn += [&] { ++reveals; };
  const auto shown = [&] {
    return std::ranges::count(label->TextMesh()->EditCharacters(), 1.0f, &TextCharacter::opacity);
  };
  // Each é takes two bytes, so counting bytes instead of characters would make the reveal twice as
  // long.
  label->SetTextDirectly(Replace(std::string(50, 'e'), "e", "é"));
  EXPECT_EQ(shown(), 0);
  driver.RunFor(0.5);
  // At fifty a second, half a second reveals 25; the margin of 2 allows for where the frames fall.
  EXPECT_NEAR(shown(), 25, 2);
  driver.RunFor(0.55);
  EXPECT_EQ(shown(), 50);
  EXPECT_NEAR(reveals, 50, 2);
  EXPECT_EQ(label->TextState(), UILocLabelBase::TextStates::AllTextShown);

  // No time passes from here on and there is no character to reveal, so the fade must end by
  // itself rather than wait for a last character.
  Time::SetScale(0);
  label->SetTextDirectly("");
  label->SetTextState(UILocLabelBase::TextStates::FadingIn);
  driver.RunFrames(2);
  EXPECT_EQ(label->TextState(), UILocLabelBase::TextStates::AllTextShown);
}

TEST_F(Localising, EffectSpansCoverExactlyTheCharactersBetweenTheirMarkers) {
  const auto label = Label(R"("textMeshEffects": {"Effects": [
    {"type": "ColourTextMeshEffect", "code": "red", "colour": "#FF0000"},
    {"type": "SimpleTextMeshEffect", "code": "loud", "bold": true, "italic": true},
    {"type": "ShakeTextMeshEffect", "code": "brr", "colour": "#FF0000", "shakeAmplitude": 9, "shakeFrequency": 7}]})");
  const struct {
    // The closing tags come in the same order as the opening ones, and an effect span may lie
    // inside another. A marker may hold spaces and differ in case, while one that is never closed
    // stays in the text.
    const char *marked, *text, *red;
  } cases[] = {{"é{ RED }b{/ red}c{red}d\ne{/red}", "ébcd\ne", "bde"},
               {"<color=#00FF00>a</color>{red}b{/red}c", "<color=#00FF00>a</color>bc", "b"},
               {"{loud}a{/loud} {loud}{red}b{/red}{/loud}", "<b><i>a</b></i> <b><i>b</b></i>", "b"},
               {"{red}a{loud}b{/loud}{/red}{loud}{/loud}c", "a<b><i>b</b></i><b><i></b></i>c", "ab"},
               {"{red}a", "{red}a", ""},
               {"a{brr}b{/brr}", "ab", "b"}};
  for (const auto& [marked, text, red] : cases) {
    label->SetTextDirectly(marked);
    driver.RunFrames(2);
    EXPECT_EQ(label->TextMesh()->GetText(), text);
    std::string reddened;
    // The comparison serves as the length: a red character adds one character of the plain text
    // and another adds none. The index moves on either way, so a line break, which has an entry
    // but is not red, keeps the two in step.
    for (int i = 0; const TextCharacter& character : label->TextMesh()->EditCharacters())
      reddened += Substring(label->TextMesh()->PlainText(), i++, character.color == Color{1, 0, 0, 1});
    EXPECT_EQ(reddened, red) << marked;
  }
  const auto shaken = label->TextMesh()->EditCharacters();
  // The last case is still on the label: a lies outside the shaken span and keeps its corners,
  // while b has been moved.
  EXPECT_EQ(shaken[0].vertices, shaken[0].corners);
  EXPECT_NE(shaken[1].vertices, shaken[1].corners);
  EXPECT_EQ(driver.CountLogged("May not have successfully replaced all text tags in text: {red}a, using 3 effects"), 1);
}

TEST_F(Localising, TextThatOverflowsIsPartedAtTheStartOfAWord) {
  const auto label = Label("", "[260, 60]");
  label->SetTextDirectly("<b>Fève</b> géante magique");
  const auto chart = label->GetCulledTextResolutionChart();
  // The tags stay in the first part, and the space at the break belongs to neither part.
  EXPECT_EQ(chart.suggestedTextToDisplayThisRound, "<b>Fève</b> géante");
  EXPECT_EQ(chart.suggestedTextToDisplayNextRound, "magique");
  label->SetTextDirectly("Fève");
  EXPECT_EQ(label->CulledTextState(), UILocLabelBase::CulledTextStates::HasNoCulledText);
}

TEST_F(Localising, ALanguageBringsItsOwnFontAndTakesItAwayAgain) {
  const RichTextLocFontInfo french{
      .font = {"", "DejaVuSans-Bold"}, .strokedMaterial = {"", "TextOutlined"}, .richTextFontSizePercentage = 0.81f};
  // The entry stands under "Default", while the label asks for "Header3" and must still get it.
  LocManager::Fonts().LocLanguageToLocStyleTypesDict["French"]["Default"].richTextFontInfo = french;
  const auto text = Label(R"("id": "Revive_Advert", "assignedFontStyle": "Header3")")->TextMesh();

  const Task<> switching = LocManager::SetLanguage(French);
  // The switch is not finished yet, so the label keeps its English text until the task has been
  // awaited.
  EXPECT_EQ(text->GetText(), "Watch ad");
  driver.Await(switching);
  EXPECT_EQ(text->GetFont()->Name(), "DejaVuSans-Bold");
  EXPECT_EQ(text->GetMaterial()->Name(), "TextOutlined");
  // 81 percent of 40 is 32.4, which is shown as 32.
  EXPECT_EQ(text->FontSize(), 32);

  driver.Await(LocManager::SetLanguage(German));
  EXPECT_FALSE(text->GetFont() || text->GetMaterial() || french.font.RuntimeAsset());
  EXPECT_EQ(text->FontSize(), 40);
}

TEST_F(Localising, AnAddressLabelOpensItsTextOrItsFallback) {
  std::vector<std::string> opened;
  App().Get<Platform>().OnAddressOpened += [&](const std::string& address) { opened.push_back(address); };
  const auto opener = driver.Spawn(R"({"LocalisedURLOpener": {"fallbackUrlToOpen": "https://example.com/en"}})")
                          ->GetComponent<LocalisedURLOpener>();
  // An empty text gives way to the fallback, and an address that is not a web one opens nothing,
  // so three calls open two addresses.
  for (const char* text : {"", "https://example.com/fr", "file:///etc/passwd"}) {
    opener->SetTextDirectly(text);
    opener->OpenURL();
  }
  EXPECT_THAT(opened, ElementsAre("https://example.com/en", "https://example.com/fr"));
}

TEST(SpreadsheetStream, ReportsEachFetchOnce) {
  struct Sheets : HttpTransport {
    void Send(HttpRequest request, Reply reply) override {
      // The reply comes from inside Send. It has the same body for 404 as for 200, so a failure
      // has to be told by the status.
      reply(
          {.status = request.url.ends_with("/spreadsheets/d/doc/export?format=tsv&gid=7") ? 200 : 404, .body = "a\tb"});
    }
  };
  Testing::Driver driver({.configure = [](ApplicationSettings& settings) {
    settings.Provide<HttpTransport>(std::make_shared<Sheets>());
  }});
  const Ref<Component> owner = driver.Spawn(R"({"LocNotifier": {}})")->GetComponent<LocNotifier>();
  std::vector<std::string> results;
  // An empty sheet leaves the gid off the address, which the transport above answers with 404.
  for (const char* sheet : {"7", ""})
    GoogleSpreadsheetStream::FetchSpreadsheet(
        "doc", owner,
        [&](GoogleSpreadsheetStream& stream, GoogleSpreadsheetStream::FetchStatus status) {
          results.push_back(status == GoogleSpreadsheetStream::FetchStatus::Success ? stream.DocumentContents()
                                                                                    : "failed");
        },
        sheet);
  driver.RunFrames(5);
  EXPECT_THAT(results, ElementsAre("a\tb", "failed"));
  EXPECT_EQ(driver.TakeErrors("export?format=tsv\"... Error returned as"), 1);
  // The outer quotes go, <br> becomes a line break, the escaped quote a plain one, and <c> a
  // comma.
  EXPECT_EQ(GoogleSpreadsheetStream::DecodeHTMLChars(R"("a<br>\"b<c>")"), "a\n\"b,");
}

} // namespace
} // namespace Nimbrel::Localisation
