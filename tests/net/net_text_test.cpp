// URL splitting, header lists and sets, dates, addresses and error texts.
#include "net/net_exceptions.h"
#include "net/net_http.h"
#include "net/net_stack.h"
#include "net/net_text.h"
#include "net/net_timezone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qh {
namespace {

TEST(SplitUrl, TakesUrlApart) {
    TNetUrlParts p = SplitUrl("http://example.com:8080/dir/sub/page.htm#top");
    EXPECT_EQ(p.Protocol, "http");
    EXPECT_EQ(p.Host, "example.com");
    EXPECT_EQ(p.Port, "8080");
    EXPECT_EQ(p.Path, "/dir/sub/");
    EXPECT_EQ(p.Document, "page.htm");
    EXPECT_EQ(p.Bookmark, "top");

    p = SplitUrl("http://example.com");
    EXPECT_EQ(p.Host, "example.com");
    EXPECT_EQ(p.Path + p.Document, "/");
    EXPECT_EQ(p.Port, "");

    // Without a scheme the whole text is path and document.
    p = SplitUrl("docs/a b.txt?x=1");
    EXPECT_EQ(p.Protocol, "");
    EXPECT_EQ(p.Host, "");
    EXPECT_EQ(p.Path, "/docs/");
    EXPECT_EQ(p.Document, "a b.txt?x=1");

    p = SplitUrl("http:\\\\host\\a\\b.txt");
    EXPECT_EQ(p.Host, "host");
    EXPECT_EQ(p.Path, "/a/");
    EXPECT_EQ(p.Document, "b.txt");
}

TEST(SplitUrl, DoubleByteCharactersAreUnits) {
    // 0x81 0x5C is one character whose second byte has the value of "\".
    TNetUrlParts p = SplitUrl("http://host/dir/a\x81\x5C.txt");
    EXPECT_EQ(p.Path, "/dir/");
    EXPECT_EQ(p.Document, "a\x81\x5C.txt");
    EXPECT_EQ(NetFind("\x81\x5C\\", "\\"), 2u);
    EXPECT_EQ(NetFindLast("a/b\x81\x40/c", "/"), 5u);
    EXPECT_EQ(NetFindLast("no slash", "/"), std::string::npos);
}

TEST(Base64, EncodesWithFill) {
    EXPECT_EQ(Base64Encode("Aladdin:open sesame"), "QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(Base64Encode("ab"), "YWI=");
    EXPECT_EQ(Base64Encode("abc"), "YWJj");
    EXPECT_EQ(Base64Encode(""), "");
    EXPECT_EQ(Base64Encode(std::string("\xFF\x00", 2)), "/wA=");
}

TEST(HeaderList, FindsUnfoldsAndDeletes) {
    TNetHeaderList list;
    list.Add("Content-Type: text/plain");
    list.Add("X-Long: first");
    list.Add("\tsecond");
    list.Add("  third");
    list.Add("no colon here");
    list.Add("x-long: repeated");
    EXPECT_EQ(list.FindHeader("content-TYPE"), 0);
    EXPECT_EQ(list.FindHeader("X-Long"), 1);
    EXPECT_EQ(list.FindHeader("missing"), -1);
    EXPECT_EQ(list.GetHeaderValue("X-LONG"), "first second third");
    EXPECT_EQ(TNetHeaderList::NameOf("no colon here"), "");

    list.SetHeaderValue("x-long", "");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(2), "x-long: repeated");
    list.SetHeaderValue("Content-Type", "text/html");
    EXPECT_EQ(list.Strings(0), "Content-Type: text/html");
    list.SetHeaderValue("New", "1");
    EXPECT_EQ(list.Strings(3), "New: 1");
    EXPECT_THROW(list.Strings(4), EListError);
}

TEST(HeaderInfo, RequestLinesInOrder) {
    TNetHeaderInfo info;
    info.Referer = "http://r/";
    info.ContentLength = 12;
    info.ContentRangeStart = 100;
    info.Username = "Aladdin";
    info.Password = "open sesame";
    info.ProxyServer = "proxy";
    info.ProxyUsername = "u";
    info.ProxyPassword = "p";
    info.ExtraHeaders.Add("X-One: 1");
    TNetHeaderList lines;
    info.SetHeaders(lines);
    std::vector<std::string> expected = {"Accept: text/html, */*",
                                         "Referer: http://r/",
                                         "User-Agent: Mozilla/3.0 (compatible; Net Library)",
                                         "Content-Length: 12",
                                         "Range: bytes=100-",
                                         "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==",
                                         "Proxy-Authorization: Basic dTpw",
                                         "X-One: 1"};
    EXPECT_EQ(lines.Lines(), expected);

    info = TNetHeaderInfo();
    info.ContentRangeStart = 5;
    info.ContentRangeEnd = 9;
    lines.Clear();
    info.SetHeaders(lines);
    EXPECT_EQ(lines.Strings(2), "Range: bytes=5-9");
}

TEST(HeaderInfo, ResponseHeadersFillReply) {
    TNetHeaderList raw;
    for (const char* line :
         {"Server: demo", "X-A: 1", "Content-Range: bytes 10-20/300", "Connection: close",
          "Server: second", "Content-Length: 11", "Content-Type: text/plain"})
        raw.Add(line);
    TNetHeaderInfo reply;
    reply.ProcessHeaders(raw);
    EXPECT_EQ(reply.Server, "demo");
    EXPECT_EQ(reply.Connection, "close");
    EXPECT_EQ(reply.ContentType, "text/plain");
    EXPECT_EQ(reply.ContentLength, 11);
    EXPECT_TRUE(reply.ContentLengthGiven);
    EXPECT_EQ(reply.ContentRangeStart, 10u);
    EXPECT_EQ(reply.ContentRangeEnd, 20u);
    std::vector<std::string> extra = {"X-A: 1", "Server: second"};
    EXPECT_EQ(reply.ExtraHeaders.Lines(), extra);

    TNetHeaderList bad;
    bad.Add("Content-Range: bytes x-1/2");
    EXPECT_THROW(reply.ProcessHeaders(bad), EConvertError);
}

TEST(HeaderInfo, ContentLengthClaims) {
    auto parse = [](const char* value) {
        TNetHeaderList raw;
        raw.Add(std::string("Content-Length: ") + value);
        TNetHeaderInfo reply;
        reply.ProcessHeaders(raw);
        return reply;
    };
    EXPECT_EQ(parse("4294967296").ContentLength, 4294967296LL);
    TNetHeaderInfo zero = parse("0");
    EXPECT_EQ(zero.ContentLength, 0);
    EXPECT_TRUE(zero.ContentLengthGiven);
    TNetHeaderInfo word = parse("abc");
    EXPECT_EQ(word.ContentLength, 0);
    EXPECT_FALSE(word.ContentLengthGiven);
    EXPECT_THROW(parse("-5"), ENetInvalidContentLength);
    EXPECT_THROW(parse("99999999999999999999999"), ENetInvalidContentLength);
}

TEST(Dates, InternetDatesBecomeLocalTime) {
    const double offset = LocalUtcOffsetDays();
    TDateTime day = 0;
    ASSERT_TRUE(TryEncodeDate(1994, 11, 6, day));
    EXPECT_EQ(day, 34644.0);
    ASSERT_TRUE(TryEncodeDate(1899, 12, 30, day));
    EXPECT_EQ(day, 0.0);
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, day));
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, day));

    const double clock = (8 * 3600.0 + 49 * 60 + 37) / 86400.0;
    EXPECT_NEAR(InternetDateToLocal("Sun, 06 Nov 1994 08:49:37 GMT"), 34644 + clock + offset, 1e-9);
    EXPECT_NEAR(InternetDateToLocal("  06 nov 94 08:49:37 +0130"),
                34644 + clock - 90.0 / 1440 + offset, 1e-9);
    EXPECT_NEAR(InternetDateToLocal("06 Nov 1994 08:49:37 -0200"),
                34644 + clock + 120.0 / 1440 + offset, 1e-9);
    TDateTime y2k = 0;
    TryEncodeDate(2005, 1, 2, y2k);
    EXPECT_NEAR(InternetDateToLocal("Sun, 2 Jan 05"), y2k + offset, 1e-9);
    // No date at all: only the local offset is left.
    EXPECT_NEAR(InternetDateToLocal(""), offset, 1e-12);
    EXPECT_NEAR(InternetDateToLocal("garbage"), offset, 1e-12);
    EXPECT_NEAR(InternetDateToLocal("31 Feb 2001 10:00:00 GMT"), offset, 1e-12);
}

TEST(Stack, DottedQuadsAndLocalNames) {
    EXPECT_TRUE(TNetStack::IsDottedQuad("10.0.0.1"));
    EXPECT_TRUE(TNetStack::IsDottedQuad("255.255.255.255"));
    EXPECT_FALSE(TNetStack::IsDottedQuad("256.1.1.1"));
    EXPECT_FALSE(TNetStack::IsDottedQuad("1.2.3"));
    EXPECT_FALSE(TNetStack::IsDottedQuad("1..2.3"));
    EXPECT_FALSE(TNetStack::IsDottedQuad("1.2.3.4.5"));
    EXPECT_FALSE(TNetStack::IsDottedQuad("a.b.c.d"));
    EXPECT_FALSE(TNetStack::IsDottedQuad(""));

    TNetStackRef stack;
    EXPECT_EQ(stack->ResolveHostName("LocalHost"), "127.0.0.1");
    EXPECT_EQ(stack->ResolveHostName("10.0.0.1"), "10.0.0.1");
}

TEST(SocketErrors, MessagesCarryTheTable) {
    ENetSocketError refused(10061);
    EXPECT_EQ(refused.Message, "Socket Error # 10061\r\nConnection refused.");
    EXPECT_EQ(refused.SocketErrorCode, 10061);
    EXPECT_STREQ(refused.ClassName(), "ENetSocketError");
    EXPECT_EQ(ENetSocketError(10035).Message, "Socket Error # 10035\r\nOperation would block. ");
    EXPECT_EQ(ENetSocketError(10066).Message, "Socket Error # 10066\r\nDirectory not empty");
    EXPECT_EQ(ENetSocketError(11001).Message, "Socket Error # 11001\r\n");
    ENetProtocolReplyError reply("404 Not Found", 404);
    const ENetException& base = reply;
    EXPECT_STREQ(base.ClassName(), "ENetProtocolReplyError");
}

} // namespace
} // namespace qh
