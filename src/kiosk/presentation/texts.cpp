// The 79 lines of the presentation, by screen. Each row is written as it reads: the padding
// spaces before and after the text are counted out, the text is UTF-8 and becomes Johab at
// compile time, and the row's byte length is checked against the stated length then too.
#include "kiosk/presentation/texts.hpp"

#include "kiosk/hangul/johab_encoding.hpp"

namespace presentation {

namespace {

// Not constexpr on purpose: reaching one in a constant expression stops the build, and its
// name says why.
void RecordLongerThan255Bytes() {}
void RecordLengthDiffersFromTable() {}

struct Source {
  TextLine line;
  TextLineSpelling spelling;
};

// constexpr, not consteval: clang 14 refuses a consteval call whose arguments are the
// parameters of the consteval Row that makes it. Row is only ever evaluated at compile time,
// so the padding and the encoding are still checked while compiling.
constexpr hangul::JohabString Padded(std::uint8_t leading, const hangul::JohabString& text,
                                     std::uint8_t trailing) {
  if (leading + text.length + trailing > 255) RecordLongerThan255Bytes();
  hangul::JohabString padded;
  int p = 0;
  for (int i = 0; i < leading; ++i) padded.bytes[p++] = ' ';
  for (int i = 0; i < text.length; ++i) padded.bytes[p++] = text.bytes[i];
  for (int i = 0; i < trailing; ++i) padded.bytes[p++] = ' ';
  padded.length = static_cast<std::uint8_t>(p);
  return padded;
}

// One record: col, row, fg, bg, rowDelay, afterDelay, its byte length, then the text with the
// number of spaces before and after it. A length that does not add up stops the build.
template <std::size_t N>
consteval Source Row(std::int16_t col, std::int16_t row, std::uint8_t fg, std::uint8_t bg,
                     std::uint8_t rowDelay, std::uint8_t afterDelay, int bytes,
                     std::uint8_t leading, const char8_t (&text)[N], std::uint8_t trailing) {
  const hangul::JohabString padded =
      Padded(leading, hangul::johab_detail::Encode(text, N - 1), trailing);
  if (padded.length != bytes) RecordLengthDiffersFromTable();
  return {{col, row, fg, bg, rowDelay, afterDelay, padded},
          {leading, std::u8string_view(text, N - 1), trailing}};
}

// clang-format off
constexpr std::array<Source, TextLineCount> kSources{{
    // Main menu: record 0 at scale 2 x 3 without a panel, 1 to 4 boxed.
    Row(0, 0, 15, 80, 30, 0, 41, 5, u8"학술동아리  누리샘  알림 시스템", 5),  // 0
    Row(20, 6, 15, 1, 0, 200, 38, 0, u8"(1)    누리샘이 여러분께", 14),  // 1
    Row(20, 8, 15, 1, 0, 200, 38, 0, u8"(2)    누리샘에는 누가 있을까?", 8),  // 2
    Row(20, 10, 15, 1, 0, 0, 38, 0, u8"(3)    누리샘에 대해서리...", 11),  // 3
    Row(20, 20, 10, 1, 0, 0, 38, 0, u8"즐거운 추억을 하나씩 집어가십시오~", 4),  // 4

    // GreetingMenu.
    Row(20, 8, 0, 30, 0, 200, 37, 0, u8"(1) 누리샘은 무슨 뜻인가요?", 10),  // 5
    Row(20, 12, 0, 50, 0, 0, 37, 0, u8"(2) 드리고 싶은말...(인사말)", 9),  // 6

    // NameMeaningPage.
    Row(9, 2, 0, 60, 20, 150, 64, 0, u8"안녕하세요? 학술동아리 누리샘입니다.", 28),  // 7
    Row(9, 6, 0, 60, 20, 150, 64, 0, u8"저희 동아리에 오신것을 진심으로 환영합니다.", 21),  // 8
    Row(9, 8, 0, 60, 20, 150, 64, 0, u8"누리샘은 '누구나'의 누, '우리'의 리, 그리고", 21),  // 9
    Row(9, 10, 0, 60, 20, 150, 64, 0, u8"'샘솟는 지혜'의 샘, 세 낱말에서 한 글자씩 따서", 18),  // 10
    Row(9, 12, 0, 60, 20, 150, 64, 0, u8"누구나 우리 안에서 지혜가 샘솟기를 바라며 지었습니다.", 11),  // 11
    Row(9, 14, 0, 60, 20, 150, 64, 0, u8"어려운 환경에서도 끝까지 이겨내는 저희 5살박이 동아리를", 9),  // 12
    Row(9, 16, 0, 60, 20, 150, 64, 0, u8"관심어린 눈으로 믿고 지켜보아 주십시오.", 25),  // 13

    // GreetingPage.
    Row(10, 2, 60, 72, 20, 150, 62, 0, u8"안녕하십니까? 가온대학교 전자계산학과 학술동아리 누리샘입니다.", 0),  // 14
    Row(10, 4, 0, 60, 20, 150, 62, 0, u8"누리샘은 자신의 꿈을, 세계의 영광을 위해 정열에 불타는", 8),  // 15
    Row(10, 6, 60, 74, 20, 150, 62, 0, u8"멋진 사람들이 농축된 미래지향 동아리입니다.", 19),  // 16
    Row(10, 8, 0, 60, 20, 150, 62, 0, u8"우리는 사회인이 되어도 홍익인간의 정신을 기억해 끝까지", 8),  // 17
    Row(10, 10, 60, 76, 20, 150, 62, 0, u8"여러분을위해 여러분의 등 뒤에서 묵묵히 노력하겠습니다.", 8),  // 18
    Row(10, 12, 0, 60, 20, 150, 62, 0, u8"여러분의 자랑거리가 되도록 최선을 다해 노력하겠습니다.", 8),  // 19
    Row(10, 16, 0, 60, 20, 150, 62, 0, u8"이번 전시회도 전과 마찬가지로 최선을 다하였습니다.", 12),  // 20
    Row(10, 18, 60, 80, 20, 150, 62, 0, u8"비록 미흡한점이 있더라도 너그러히 이해해 주시기 바라며", 8),  // 21
    Row(10, 20, 0, 60, 20, 150, 62, 0, u8"질책은 아끼지마시고 퍼부어 주십시오.", 26),  // 22
    Row(10, 22, 60, 82, 20, 150, 62, 0, u8"좋은 추억 되십시오.", 43),  // 23

    // MembersMenu.
    Row(14, 2, 220, 0, 20, 150, 46, 11, u8"!!! 누리샘의 주역들 !!!", 12),  // 24
    Row(14, 6, 0, 190, 20, 150, 46, 0, u8"(1) 한빛      -  그래픽과 멀티미디어", 10),  // 25
    Row(14, 8, 0, 190, 20, 150, 46, 0, u8"(2) 두레      -  통신과 네트워크", 14),  // 26
    Row(14, 10, 0, 190, 20, 150, 46, 0, u8"(3) 가람      -  인공지능과 전문가 시스템", 5),  // 27
    Row(14, 12, 0, 190, 20, 150, 46, 0, u8"(4) 새벽별    -  운영체제와 시스템 연구", 7),  // 28

    // GroupPage1: heading, roster, a newspaper's headline.
    Row(14, 2, 250, 0, 20, 150, 52, 19, u8"한   빛", 26),  // 29
    Row(14, 6, 0, 150, 20, 150, 52, 0, u8"김민준    누리샘 1기 (92학번)  전 회장", 14),  // 30
    Row(14, 8, 0, 150, 20, 150, 52, 0, u8"이서연    누리샘 3기 (94학번)  현 부회장", 12),  // 31
    Row(14, 10, 0, 150, 20, 150, 52, 0, u8"박도현   누리샘 4기 (95학번)", 24),  // 32
    Row(14, 12, 0, 150, 20, 150, 52, 0, u8"최유나    누리샘 5기 (96학번)", 23),  // 33
    Row(14, 14, 0, 150, 20, 150, 52, 0, u8"<가온학보> 누리샘 한빛, 학내 전산 전시회 대상 차지", 2),  // 34

    // GroupPage2.
    Row(14, 0, 0, 250, 20, 150, 52, 22, u8"두  레", 24),  // 35
    Row(14, 2, 0, 250, 20, 150, 52, 0, u8"정우진    누리샘 1기 (92학번)  졸업 예정", 12),  // 36
    Row(14, 4, 0, 250, 20, 150, 52, 0, u8"강하늘    누리샘 2기 (93학번)  현 홍보부장", 10),  // 37
    Row(14, 6, 0, 250, 20, 150, 52, 0, u8"윤재희   누리샘 3기 (94학번)", 24),  // 38
    Row(14, 8, 0, 250, 20, 150, 52, 0, u8"조성민    누리샘 4기 (95학번)", 23),  // 39
    Row(14, 10, 0, 250, 20, 150, 52, 0, u8"한예린    누리샘 5기 (96학번)", 23),  // 40
    Row(14, 12, 0, 250, 20, 150, 52, 0, u8"임태호   누리샘 5기 (96학번)  막내", 18),  // 41

    // GroupPage3.
    Row(14, 2, 0, 250, 20, 150, 52, 19, u8"가  람", 27),  // 42
    Row(14, 6, 0, 250, 20, 150, 52, 0, u8"오세훈    누리샘 2기 (93학번)  현 회장", 14),  // 43
    Row(14, 8, 0, 250, 20, 150, 52, 0, u8"서지우    누리샘 2기 (93학번)", 23),  // 44
    Row(14, 10, 0, 250, 20, 150, 52, 0, u8"신동욱   누리샘 3기 (94학번)  현 관리부장", 11),  // 45
    Row(14, 12, 0, 250, 20, 150, 52, 0, u8"권나래    누리샘 4기 (95학번)", 23),  // 46
    Row(14, 14, 0, 250, 20, 150, 52, 0, u8"황보람    누리샘 5기 (96학번)", 23),  // 47
    Row(14, 16, 0, 250, 20, 150, 52, 0, u8"안준영   누리샘 5기 (96학번)", 24),  // 48

    // GroupPage4.
    Row(14, 2, 100, 90, 20, 150, 51, 19, u8"새 벽 별", 24),  // 49
    Row(14, 6, 0, 90, 20, 150, 51, 0, u8"송민호    누리샘 1기 (92학번)  전 회계", 13),  // 50
    Row(14, 8, 0, 90, 20, 150, 51, 0, u8"전혜진    누리샘 2기 (93학번)", 22),  // 51
    Row(14, 10, 0, 90, 20, 150, 51, 0, u8"홍석진   누리샘 3기 (94학번)  현 회계", 14),  // 52
    Row(14, 12, 0, 90, 20, 150, 51, 0, u8"유가은    누리샘 3기 (94학번)", 22),  // 53
    Row(14, 14, 0, 90, 20, 150, 51, 0, u8"고은비    누리샘 4기 (95학번)", 22),  // 54
    Row(14, 16, 0, 90, 20, 150, 51, 0, u8"문지호   누리샘 4기 (95학번)", 23),  // 55
    Row(14, 18, 0, 90, 20, 150, 51, 0, u8"양소윤    누리샘 5기 (96학번)", 22),  // 56
    Row(14, 20, 0, 90, 20, 150, 51, 0, u8"배현수    누리샘 5기 (96학번)", 22),  // 57
    Row(14, 22, 0, 90, 20, 150, 51, 0, u8"노다인   누리샘 5기 (96학번)  새내기", 15),  // 58

    // ClubInfoMenu.
    Row(20, 2, 0, 90, 20, 150, 37, 9, u8"누리샘의 내구 구조", 10),  // 59
    Row(20, 6, 0, 90, 20, 150, 37, 0, u8"(1) 연   혁", 26),  // 60
    Row(20, 8, 0, 90, 20, 150, 37, 0, u8"(2) 지도 교수님", 22),  // 61
    Row(20, 10, 0, 90, 20, 150, 37, 0, u8"(3) 운영진", 27),  // 62

    // HistoryPage.
    Row(14, 2, 0, 90, 20, 150, 52, 19, u8"연      혁", 23),  // 63
    Row(14, 6, 0, 90, 20, 150, 52, 0, u8"1993년 8월 과내에 있던 몇개의 소규모 그룹들이", 7),  // 64
    Row(14, 8, 0, 90, 20, 150, 52, 0, u8"더욱 경쟁력 있는 동아리로의 발전을 위해", 13),  // 65
    Row(14, 10, 0, 90, 20, 150, 52, 0, u8"누리샘 이라는 이름으로 통합.", 24),  // 66
    Row(14, 12, 0, 90, 20, 150, 52, 0, u8"1994년 박정호 교수님께서 지도 교수로 부임하심.", 6),  // 67
    Row(14, 14, 0, 90, 20, 150, 52, 0, u8"현재 96학번인 5기를 받아 활동중.", 20),  // 68

    // AdviserPage.
    Row(14, 2, 0, 90, 20, 150, 52, 19, u8"지도 교수님", 22),  // 69
    Row(14, 8, 0, 90, 20, 150, 52, 0, u8"초대 지도 교수님이신 박정호 교수님께서는", 12),  // 70
    Row(14, 10, 0, 90, 20, 150, 52, 0, u8"현재 미국에서 연구년을 보내고 계시고,", 15),  // 71
    Row(14, 12, 0, 90, 20, 150, 52, 0, u8"그동안 이수진 교수님께서 저희를 이끌어 주십니다.", 4),  // 72

    // OfficersPage.
    Row(14, 2, 0, 90, 20, 150, 52, 19, u8"운  영  진", 23),  // 73
    Row(14, 8, 0, 90, 20, 150, 52, 3, u8"회    장 : 오 세 훈", 30),  // 74
    Row(14, 10, 0, 90, 20, 150, 52, 3, u8"부 회 장 : 이 서 연", 30),  // 75
    Row(14, 12, 0, 90, 20, 150, 52, 3, u8"홍보부장 : 강 하 늘", 30),  // 76
    Row(14, 14, 0, 90, 20, 150, 52, 3, u8"관리부장 : 신 동 욱", 30),  // 77
    Row(14, 16, 0, 90, 20, 150, 52, 3, u8"회    계 : 홍 석 진", 30),  // 78
}};
// clang-format on

constexpr std::array<TextLine, TextLineCount> Lines() {
  std::array<TextLine, TextLineCount> lines{};
  for (int i = 0; i < TextLineCount; ++i) lines[i] = kSources[i].line;
  return lines;
}

constexpr std::array<TextLineSpelling, TextLineCount> Spellings() {
  std::array<TextLineSpelling, TextLineCount> spellings{};
  for (int i = 0; i < TextLineCount; ++i) spellings[i] = kSources[i].spelling;
  return spellings;
}

}  // namespace

constexpr std::array<TextLine, TextLineCount> TextLines = Lines();
constexpr std::array<TextLineSpelling, TextLineCount> TextLineSpellings = Spellings();

constexpr hangul::JohabString MenuPromptText =
    hangul::johab_detail::Encode(MenuPromptWords.data(), MenuPromptWords.size());
constexpr hangul::JohabString PageEndText =
    hangul::johab_detail::Encode(PageEndWords.data(), PageEndWords.size());
static_assert(MenuPromptText.length == 35, "the menu prompt is 35 bytes");
static_assert(PageEndText.length == 18, "the page-end prompt is 18 bytes");

}  // namespace presentation
