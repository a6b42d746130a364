// Every text of the eight language tables in the box that shows it, with the font its language
// uses: the labels the screens bind to an ID, and the story's lines in their speech bubbles. A
// text fits when, at the smallest size its label may shrink to, its lines stay inside the box and
// break only where the text has a space (Chinese and Japanese also between characters).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "collection/TabRowFit.h"
#include "harness/GameHarness.h"
#include "localization/LanguageTable.h"
#include "localization/LocalizationManager.h"
#include "localization/TextLocalizationController.h"
#include "platform/FontLibrary.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/TextLayout.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "story/ConversationSceneUIController.h"
#include "ui/PillFit.h"

namespace {

// Chinese and Japanese: a line may break between any two of these.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x312F) || (c >= 0x3190 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsGap(char32_t c) {
    return c == U' ' || c == U'\n' || c == U'\t' || c == U'\u3000';
}

// The places where a layout broke a line inside a word: between two letters the text writes
// together, neither of them Chinese or Japanese (Korean and Latin words break at spaces).
std::vector<std::string> WordBreaks(const std::string& text, const TextLayout& layout) {
    std::u32string all = FontLibrary::DecodeUtf8(text);
    // The text without its gaps, and whether a gap followed each letter.
    std::u32string letters;
    std::vector<bool> gapAfter;
    for (char32_t c : all) {
        if (IsGap(c)) {
            if (!gapAfter.empty()) gapAfter.back() = true;
            continue;
        }
        letters.push_back(c);
        gapAfter.push_back(false);
    }
    std::vector<std::string> breaks;
    size_t at = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        for (char32_t c : FontLibrary::DecodeUtf8(layout.lines[i].text))
            if (!IsGap(c)) ++at;
        if (i + 1 == layout.lines.size() || at == 0 || at >= letters.size()) continue;
        if (!gapAfter[at - 1] && !BreaksAnywhere(letters[at - 1]) && !BreaksAnywhere(letters[at]))
            breaks.push_back(layout.lines[i].text + " / " + layout.lines[i + 1].text);
    }
    return breaks;
}

struct Label {
    Text* text;
    std::string id;
    bool isRegular;
    std::string path;
};

void CollectBound(Node& node, const std::string& path, std::vector<Label>& out) {
    std::string here = path.empty() ? node.name() : path + "/" + node.name();
    for (auto* binding : node.GetComponents<TextLocalizationController>()) {
        Text* text = binding->_text ? binding->_text.Get() : node.GetComponent<Text>();
        if (text && !binding->_localizationId.empty())
            out.push_back({text, binding->_localizationId, binding->_isRegular, here});
    }
    for (const auto& child : node.children()) CollectBound(*child, here, out);
}

// Empty when `text` (already set, in its language's font) fits its box; else what overflows.
std::string Misfit(const Text& text) {
    auto* rect = text.node().GetComponent<RectTransform>();
    if (!rect || text.text.empty()) return {};
    Rect box = rect->canvasRect();
    // The renderer shrinks a best-fit label step by step down to its minimum.
    const int size = text.bestFit ? text.bestFitMin : text.fontSize;
    TTF_Font* font = FontLibrary::ForText(text.font, std::max(1, size), text.text, text.bold);
    if (!font) return "no font " + text.font;
    const int wrapWidth = text.wrap ? static_cast<int>(std::floor(box.width)) : 0;
    TextLayout layout = TextLayout::Build(font, text.text, wrapWidth, text.lineSpacing);
    std::string fault;
    if (static_cast<float>(layout.width) > box.width + 1 || static_cast<float>(layout.height) > box.height + 1) {
        fault = "needs " + std::to_string(layout.width) + "x" + std::to_string(layout.height) + " in " +
                std::to_string(static_cast<int>(box.width)) + "x" + std::to_string(static_cast<int>(box.height)) +
                " at size " + std::to_string(size);
    }
    for (const auto& b : WordBreaks(text.text, layout)) fault += " breaks a word: " + b;
    return fault;
}

class TextFit : public ::testing::Test {
  protected:
    GameHarness game;
    std::vector<std::string> faults;

    void SetUp() override {
        // The story's scenes build as they stand, without starting the opening on the board.
        game.Step(2);
    }

    // Measures `labels` in every language; `lines` are the story's IDs spoken in `bubbles`.
    void CheckEveryLanguage(const std::string& scene, const std::vector<Label>& labels,
                            const std::vector<std::string>& lines, const std::vector<Text*>& bubbles) {
        auto& l10n = LocalizationManager::GetSharedInstance();
        for (int index = 0; index < 8; ++index) {
            const SystemLanguage language = l10n.IndexToSystemLanguage(index);
            l10n.LoadScript(language);
            l10n.LoadLocalFont(language);
            const std::string code = l10n.LanguageToLocalCode(language);
            for (const auto& label : labels) {
                if (!l10n.GetLocalizedString(label.id)) continue;  // a missing ID is LanguageFilesTest's
                const std::string before = label.text->text;
                l10n.SetLabelLocalization(label.id, label.text, label.isRegular);
                if (std::string f = Misfit(*label.text); !f.empty())
                    faults.push_back(code + " " + scene + " " + label.path + " " + label.id + ": " + f);
                label.text->SetText(before);
            }
            for (Text* bubble : bubbles) {
                for (const auto& id : lines) {
                    l10n.SetLabelLocalization(id, bubble, false);
                    if (std::string f = Misfit(*bubble); !f.empty())
                        faults.push_back(code + " " + scene + " " + bubble->node().name() + " " + id + ": " + f);
                }
            }
        }
    }

    std::vector<Label> BoundLabels() {
        std::vector<Label> labels;
        for (const auto& root : World::Get().roots()) CollectBound(*root, "", labels);
        return labels;
    }
};

TEST_F(TextFit, EveryTextFitsItsBoxInEveryLanguage) {
    for (const char* scene : {"TitleScene", "WorldScene", "InGameScene"}) {
        SceneManager::LoadScene(scene);
        game.Step(3);
        std::vector<Label> labels = BoundLabels();
        if (std::string(scene) != "TitleScene") {
            EXPECT_GT(labels.size(), 50u) << scene;
        }
        std::vector<std::string> lines;
        std::vector<Text*> bubbles;
        if (auto* talk = ConversationSceneUIController::_instance.Get()) {
            bubbles = {talk->_agnesText.Get(), talk->_albertText.Get()};
            auto& l10n = LocalizationManager::GetSharedInstance();
            for (int scriptScene = 1; scriptScene <= 3; ++scriptScene) {
                for (int line = 1; line <= 40; ++line) {
                    std::string id = "Script_Scene" + std::to_string(scriptScene) + "_Text" + std::to_string(line);
                    if (l10n.GetLocalizedString(id)) lines.push_back(id);
                }
            }
            EXPECT_GT(lines.size(), 30u);
        }
        CheckEveryLanguage(scene, labels, lines, bubbles);
    }
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all;
}

// Labels that German makes long widen their box where the layout has room, so their text keeps
// its full size on one line; in English the boxes keep the size they were built with.
TEST_F(TextFit, LongGermanLabelsWidenTheirBoxBeforeTheTextShrinks) {
    struct Grown {
        const char* scene;
        const char* path;  // the label, below the scene's canvas
        const char* german;
    };
    const Grown cases[] = {
        {"InGameScene", "NoMoreMoveUI/Buttons/Button_Return/Text", "Zurück zum Brett"},
        {"InGameScene", "PlaySceneUI/MagicStickUI/Button_Cancel/Text", "Abbrechen"},
        {"WorldScene", "BuildingInfoUI/Window/Tabs/Button_0/Text", "Großbritannien"},
        {"WorldScene", "BuildingInfoUI/Window/Tabs/Button_1/Text", "Frankreich"},
        {"WorldScene", "CollectionUI/Window/Content_Costume/Button_Costume_0/Image_InUse/Image_selected/Text",
         "Getragen"},
        {"WorldScene", "CollectionUI/Window/Content_Music/Music_0/Text_Songtitle", "Teestunde in London"},
        {"WorldScene", "CollectionUI/Window/Content_Music/Music_6/Text_Songtitle", "Lichter des Broadway"},
    };
    auto& l10n = LocalizationManager::GetSharedInstance();
    for (const Grown& c : cases) {
        SCOPED_TRACE(c.path);
        l10n.LoadScript(SystemLanguage::English);
        l10n.LoadLocalFont(SystemLanguage::English);
        SceneManager::LoadScene(c.scene);
        game.Step(3);
        Node* node = nullptr;
        for (const auto& root : World::Get().roots())
            for (const char* under : {"", "Panels/"})
                if (!node) node = root->Find(std::string(under) + c.path);
        ASSERT_NE(node, nullptr);
        Text& label = *node->GetComponent<Text>();
        auto* binding = node->GetComponent<TextLocalizationController>();
        ASSERT_NE(binding, nullptr);
        // The box's fitter: a pill on the label's parent, or the tab row above it.
        auto fit = [&] {
            if (auto* pill = node->parent()->GetComponent<PillFit>()) pill->Fit();
            if (Node* row = node->parent()->parent())
                for (auto* tabs : row->GetComponents<TabRowFit>()) tabs->Fit();
        };
        auto* box = node->GetComponent<RectTransform>();
        auto* outer = node->parent()->GetComponent<RectTransform>();
        // The width the prefab built: a pill's least, a tab's as the row was laid out.
        const PillFit* pill = node->parent()->GetComponent<PillFit>();
        const auto tabRows = node->parent()->parent()->GetComponents<TabRowFit>();
        const float builtOuter = pill ? pill->minWidth() : tabRows.empty() ? outer->sizeDelta.x : tabRows[0]->_builtWidth;
        const float builtBox = builtOuter - (outer->sizeDelta.x - box->sizeDelta.x);

        l10n.SetLabelLocalization(binding->_localizationId, &label, binding->_isRegular);
        fit();
        EXPECT_EQ(box->sizeDelta.x, builtBox) << "English keeps the built layout";
        EXPECT_EQ(outer->sizeDelta.x, builtOuter);

        l10n.LoadScript(SystemLanguage::German);
        l10n.LoadLocalFont(SystemLanguage::German);
        l10n.SetLabelLocalization(binding->_localizationId, &label, binding->_isRegular);
        ASSERT_EQ(label.text, c.german);
        fit();
        EXPECT_LE(label.preferredWidth(), box->sizeDelta.x) << "the text keeps its full size on one line";
        // The box stays inside what holds it.
        const Rect inner = box->canvasRect();
        const Rect holder = node->parent()->parent()->GetComponent<RectTransform>()->canvasRect();
        EXPECT_GE(inner.x, holder.x - 1);
        EXPECT_LE(inner.x + inner.width, holder.x + holder.width + 1);
    }
}

TEST(TextFitKorean, WrapsAtSpacesAndCutsOnlyAWordWiderThanTheLine) {
    TTF_Font* font = FontLibrary::Get("Fonts/BMDOHYEON_ttf", 34);
    ASSERT_NE(font, nullptr);
    const std::string line = "환영해! 할아버지의 다락방에서 오래된 역사책이겠지.";
    // Every word of the line fits these widths alone.
    for (int width : {260, 330, 400, 560}) {
        TextLayout layout = TextLayout::Build(font, line, width);
        EXPECT_GE(layout.lines.size(), 2u) << width;
        EXPECT_TRUE(WordBreaks(line, layout).empty()) << width;
    }
    // One word wider than the line is still cut, between its letters.
    TextLayout narrow = TextLayout::Build(font, "역사책이겠지", 80);
    EXPECT_GE(narrow.lines.size(), 2u);
    for (const auto& l : narrow.lines) EXPECT_LE(l.width, 80);
    // Chinese and Japanese still break between characters, never before closing marks nor after
    // opening ones.
    TTF_Font* cjk = FontLibrary::Get("Fonts/NotoSansJP-Bold", 30);
    ASSERT_NE(cjk, nullptr);
    TextLayout japanese = TextLayout::Build(cjk, "ランドマークを建てよう！「宝箱」、ヒント。ゲーム", 150);
    EXPECT_GE(japanese.lines.size(), 3u);
    for (const auto& l : japanese.lines) {
        std::u32string chars = FontLibrary::DecodeUtf8(l.text);
        ASSERT_FALSE(chars.empty());
        EXPECT_EQ(std::u32string(U"、。！」").find(chars.front()), std::u32string::npos) << l.text;
        EXPECT_NE(chars.back(), U'「') << l.text;
    }
}

// The eight tables as the game reads them, with the font each language's labels use.
struct Table {
    std::string code, font;
    std::map<std::string, std::string, std::less<>> texts;
};

std::vector<Table> Tables() {
    const std::pair<const char*, const char*> languages[] = {
        {"en", "Fonts/Roboto-Medium"},   {"fr", "Fonts/Roboto-Medium"},  {"de", "Fonts/Roboto-Medium"},
        {"es", "Fonts/Roboto-Medium"},   {"ko", "Fonts/BMDOHYEON_ttf"},  {"ja", "Fonts/NotoSansJP-Bold"},
        {"zh-Hans", "Fonts/NotoSansJP-Bold"}, {"zh-Hant", "Fonts/NotoSansJP-Bold"}};
    std::vector<Table> tables;
    for (const auto& [code, font] : languages) {
        Table t{code, font, {}};
        const auto path = std::filesystem::path(ROVARO_SOURCE_ASSETS_DIR) / "Language" / ("Rovaro_" + t.code + ".xml");
        std::ifstream in(path, std::ios::binary);
        const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(LanguageTable::Parse(xml, path.string(), t.texts)) << path;
        tables.push_back(std::move(t));
    }
    return tables;
}

// Where each line of `layout` starts, counted in letters of `text` without its gaps.
std::vector<size_t> LineStarts(const TextLayout& layout) {
    std::vector<size_t> starts;
    size_t at = 0;
    for (const auto& line : layout.lines) {
        starts.push_back(at);
        for (char32_t c : FontLibrary::DecodeUtf8(line.text))
            if (!IsGap(c)) ++at;
    }
    return starts;
}

// Whether the word a break (as WordBreaks writes it) cut is wider than the line on its own, so
// that it had to be cut (a long name, an address).
bool TooWideAlone(TTF_Font* font, const std::string& brk, int width, const char* gap = "") {
    const size_t mid = brk.find(" / ");
    const std::string before = brk.substr(0, mid), after = brk.substr(mid + 3);
    const std::string word = before.substr(before.rfind(' ') + 1) + gap + after.substr(0, after.find(' '));
    int w = 0, h = 0;
    TTF_SizeUTF8(font, word.c_str(), &w, &h);
    return w > width;
}

// Every text of every table, in a narrow label's width and a speech bubble's: lines break only
// where the language allows (between words, never before a closing mark nor after an opening one).
TEST(TextFitTables, EveryTextOfTheEightTablesBreaksOnlyBetweenWords) {
    std::vector<std::string> faults;
    size_t checked = 0;
    for (const Table& table : Tables()) {
        EXPECT_GT(table.texts.size(), 300u) << table.code;
        for (const auto& [id, text] : table.texts) {
            ++checked;
            for (int width : {240, 420}) {
                TTF_Font* font = FontLibrary::ForText(table.font, 30, text, false);
                ASSERT_NE(font, nullptr) << table.code << " " << id;
                const TextLayout layout = TextLayout::Build(font, text, width);
                for (const auto& b : WordBreaks(text, layout))
                    if (!TooWideAlone(font, b, width)) faults.push_back(table.code + " " + id + " breaks a word: " + b);
                for (size_t i = 1; i < layout.lines.size(); ++i) {
                    const std::u32string before = FontLibrary::DecodeUtf8(layout.lines[i - 1].text);
                    const std::u32string after = FontLibrary::DecodeUtf8(layout.lines[i].text);
                    if (before.empty() || after.empty() || TooWideAlone(font, layout.lines[i - 1].text + " / " + layout.lines[i].text, width, " "))
                        continue;
                    if (std::u32string(U"、。，！？」』）!?,.").find(after.front()) != std::u32string::npos ||
                        std::u32string(U"「『（(").find(before.back()) != std::u32string::npos)
                        faults.push_back(table.code + " " + id + " breaks at a mark: " + layout.lines[i - 1].text +
                                         " / " + layout.lines[i].text);
                }
            }
        }
    }
    EXPECT_GT(checked, 8 * 300u);
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts break badly:" << all;
}

// Chinese and Japanese words the dictionary knows stay on one line at every width; Korean breaks
// at its spaces only; English lines are its words filled in at spaces, as they always were.
TEST(TextFitTables, WordsStayWholeInEveryScript) {
    struct WordCase {
        const char* font;
        std::string text, word;
    };
    const WordCase cases[] = {
        {"Fonts/NotoSansJP-Bold", "大聖堂のように壮大なロンドンのヴィクトリア朝の博物館で、恐竜の展示が有名です。", "大聖堂"},
        {"Fonts/NotoSansJP-Bold", "ノートルダム大聖堂", "大聖堂"},
        {"Fonts/NotoSansJP-Bold", "英国的花园里藏着宝物！", "宝物！"},
        {"Fonts/NotoSansJP-Bold", "英國的花園裡藏著寶物！", "寶物！"},
        {"Fonts/BMDOHYEON_ttf", "환영해! 할아버지의 다락방에서 오래된 역사책이겠지.", "할아버지의"},
    };
    for (const auto& c : cases) {
        std::u32string letters;
        for (char32_t ch : FontLibrary::DecodeUtf8(c.text))
            if (!IsGap(ch)) letters.push_back(ch);
        const size_t from = letters.find(FontLibrary::DecodeUtf8(c.word));
        ASSERT_NE(from, std::u32string::npos) << c.word;
        const size_t to = from + FontLibrary::DecodeUtf8(c.word).size();
        TTF_Font* font = FontLibrary::Get(c.font, 30);
        ASSERT_NE(font, nullptr);
        for (int width = 220; width <= 700; width += 10) {
            const TextLayout layout = TextLayout::Build(font, c.text, width);
            for (size_t start : LineStarts(layout))
                EXPECT_FALSE(start > from && start < to) << c.word << " cut at width " << width;
            EXPECT_TRUE(WordBreaks(c.text, layout).empty()) << c.text << " at " << width;
        }
    }

    // English: each line holds as many of the next words as fit.
    TTF_Font* latin = FontLibrary::Get("Fonts/Roboto-Medium", 30);
    ASSERT_NE(latin, nullptr);
    const std::string english = "Build the landmark of the country, well-known across the world, before the treasure hunt";
    for (int width = 250; width <= 700; width += 50) {
        const TextLayout layout = TextLayout::Build(latin, english, width);
        std::string joined;
        for (size_t i = 0; i < layout.lines.size(); ++i) {
            const std::string& line = layout.lines[i].text;
            EXPECT_LE(layout.lines[i].width, width);
            joined += (i ? " " : "") + line;
            if (i + 1 == layout.lines.size()) continue;
            // The next word would not have fitted, unless the last line was evened out.
            const std::string next = layout.lines[i + 1].text.substr(0, layout.lines[i + 1].text.find(' '));
            int w = 0, h = 0;
            TTF_SizeUTF8(latin, (line + " " + next).c_str(), &w, &h);
            const int last = layout.lines.back().width;
            EXPECT_TRUE(w > width || last >= width * 0.3) << line << " / " << next << " at " << width;
        }
        EXPECT_EQ(joined, english) << "breaks at spaces only, none lost, none after the hyphen";
    }
}

// A last line of one short word is evened out with the lines above it, in the same number of
// lines, where the box is wide enough for that.
TEST(TextFitTables, AShortLastLineIsEvenedOut) {
    TTF_Font* latin = FontLibrary::Get("Fonts/Roboto-Medium", 30);
    ASSERT_NE(latin, nullptr);
    const std::string text = "Find the hidden treasure in every country of the trip";
    int full = 0, h = 0;
    TTF_SizeUTF8(latin, text.c_str(), &full, &h);
    int tail = 0;
    TTF_SizeUTF8(latin, " trip", &tail, &h);
    // Just too narrow for the whole text: greedy filling would leave "trip" alone.
    const int width = full - tail / 2;
    const TextLayout layout = TextLayout::Build(latin, text, width);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NE(layout.lines.back().text, "trip");
    EXPECT_GE(layout.lines.back().width, width * 0.3);
    for (const auto& l : layout.lines) EXPECT_LE(l.width, width);
}

}  // namespace
