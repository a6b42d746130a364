// The privacy policy and the terms of service as web pages, in Korean and English.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Pages.h"
#include "Support.h"

namespace rovaro::server::test {
namespace {

std::string Asset(const std::string& name) {
    std::ifstream in(std::string(ROVARO_TEST_DATA_DIR) + "/../../assets/Terms/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(Pages, EachDocumentIsServedInTheAskedLanguageAndEnglishOtherwise) {
    TempDir data;
    ServerProcess server(data.Path());
    ASSERT_TRUE(server.Running());
    Client client(server.Port(), server.CaFile());
    struct Case {
        const char* target;
        const char* file;
    };
    for (const Case c : {Case{"/privacy?lang=ko", "Privacy_ko"}, Case{"/privacy?lang=en", "Privacy_en"},
                         Case{"/privacy", "Privacy_en"}, Case{"/privacy?lang=fr", "Privacy_en"},
                         Case{"/terms?lang=ko", "Terms_ko"}, Case{"/terms?x=1&lang=ko", "Terms_ko"},
                         Case{"/terms?lang=en", "Terms_en"}, Case{"/terms?lang=<script>", "Terms_en"}}) {
        SCOPED_TRACE(c.target);
        const Response response = client.Send("GET", c.target);
        ASSERT_EQ(response.status, 200) << response.error;
        const std::string text = Asset(c.file);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(response.body.find("<h1>" + FirstLine(text) + "</h1>"), std::string::npos);
        EXPECT_EQ(response.body, RenderPage(text, std::string(c.file).ends_with("_ko") ? "ko" : "en"));
        EXPECT_EQ(response.body.find("<script>"), std::string::npos);
    }
    EXPECT_EQ(client.Send("POST", "/terms").status, 405);
}

TEST(Pages, TheTextIsEscapedAndItsShapeBecomesHeadingsListsAndParagraphs) {
    const std::string html = RenderPage("Title <b>\n\nSince 2026\n\n1. What & why\n\n- one\n- two\nplain \"text\"\n", "en");
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(html.find("<h1>Title &lt;b&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"date\">Since 2026</p>"), std::string::npos);
    EXPECT_NE(html.find("<h2>1. What &amp; why</h2>"), std::string::npos);
    EXPECT_NE(html.find("<ul>\n<li>one</li>\n<li>two</li>\n</ul>\n<p>plain &quot;text&quot;</p>"), std::string::npos);
    EXPECT_EQ(PageLanguage("lang=ko"), "ko");
    EXPECT_EQ(PageLanguage("lang=kor"), "en");
    EXPECT_EQ(PageLanguage(""), "en");
}

}  // namespace
}  // namespace rovaro::server::test
