// What the reader learns from a file's header before decoding it: the size Pillow wrote into
// every format, the files cut short (in the header and at every tenth of their length) that
// the decoders would take without a word, and the refusals by size, by format and of a
// CMYK JPEG.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "authoring/image_header.hpp"
#include "authoring/image_reader.hpp"
#include "kiosk/pictures/oracle_files.hpp"
#include "support/test_machine.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Input(const std::string& name) {
  return std::string(AUTHORING_INPUTS_DIR) + "/" + name;
}

struct Listed {
  std::string name;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
};

std::vector<Listed> Formats() {
  std::ifstream in(Input("formats.txt"));
  std::vector<Listed> listed;
  Listed entry;
  while (in >> entry.name >> entry.width >> entry.height) listed.push_back(entry);
  return listed;
}

authoring::ImageFormat FormatOf(const std::string& name) {
  using authoring::ImageFormat;
  const std::string ext = std::filesystem::path(name).extension().string();
  if (ext == ".png") return ImageFormat::Png;
  if (ext == ".gif") return ImageFormat::Gif;
  if (ext == ".bmp") return ImageFormat::Bmp;
  if (ext == ".tga") return ImageFormat::Tga;
  if (ext == ".tif") return ImageFormat::Tiff;
  if (ext == ".webp") return ImageFormat::WebP;
  if (ext == ".pcx") return ImageFormat::Pcx;
  if (ext == ".ppm") return ImageFormat::Pnm;
  if (ext == ".qoi") return ImageFormat::Qoi;
  return ImageFormat::Jpeg;
}

std::string WriteBytes(const std::string& name, const Bytes& bytes) {
  const std::string path = kiosk_test::TestOutputDir() + "/header-" + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(ImageHeaderTest, EveryFormatDeclaresTheSizePillowWrote) {
  const std::vector<Listed> formats = Formats();
  ASSERT_EQ(formats.size(), 13u);
  for (const Listed& f : formats) {
    const auto header =
        authoring::ReadImageHeader(FormatOf(f.name), pictures_test::ReadBytes(Input(f.name)));
    ASSERT_TRUE(header) << f.name;
    EXPECT_EQ(header->width, f.width) << f.name;
    EXPECT_EQ(header->height, f.height) << f.name;
    EXPECT_TRUE(header->whole) << f.name;
    std::string error;
    const auto image = authoring::ReadImage(Input(f.name), error);
    ASSERT_TRUE(image) << f.name << ": " << error;
    EXPECT_EQ(image->width, static_cast<int>(f.width)) << f.name;
  }
}

// Every format, cut in its header and at each tenth: refused by the reader, whether by the
// header's own check or by the decoder.
TEST(ImageHeaderTest, FilesCutShortAreRefusedInEveryFormat) {
  for (const Listed& f : Formats()) {
    const Bytes whole = pictures_test::ReadBytes(Input(f.name));
    ASSERT_GT(whole.size(), 1000u) << f.name;
    std::vector<std::size_t> cuts = {20, 100};
    for (int tenth = 1; tenth <= 9; ++tenth) cuts.push_back(whole.size() * tenth / 10);
    for (const std::size_t cut : cuts) {
      const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
      std::string error;
      const std::string path = WriteBytes("cut-" + f.name, part);
      EXPECT_FALSE(authoring::ReadImage(path, error)) << f.name << " cut at " << cut;
      const auto header = authoring::ReadImageHeader(FormatOf(f.name), part);
      const bool ownCheck = f.name.ends_with(".gif") || f.name.ends_with(".tga") ||
                            f.name.ends_with(".tif") || f.name.ends_with(".jpg") ||
                            f.name.ends_with(".qoi");
      if (ownCheck) {
        EXPECT_TRUE(!header || !header->whole) << f.name << " cut at " << cut;
      }
    }
  }
}

// The header readers read within the bytes they are given: each format's smallest header
// that names a size, the file's first bytes alone, in a buffer of exactly that size (which
// AddressSanitizer guards). Sizes as Pillow wrote them.
TEST(ImageHeaderTest, TheSmallestHeaderIsReadWithinItsBytes) {
  const struct {
    const char* name;
    std::size_t bytes;
  } cases[] = {{"format.png", 24},
               {"format.webp", 30},
               {"format-lossless.webp", 30},
               {"format-alpha.webp", 30},
               {"format.pcx", 128}};
  for (const auto& c : cases) {
    const Bytes whole = pictures_test::ReadBytes(Input(c.name));
    ASSERT_GE(whole.size(), c.bytes) << c.name;
    const Bytes head(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.bytes));
    const auto header = authoring::ReadImageHeader(FormatOf(c.name), head);
    ASSERT_TRUE(header) << c.name;
    EXPECT_EQ(header->width, 203u) << c.name;
    EXPECT_EQ(header->height, 117u) << c.name;
    // One byte fewer is too few to name the size.
    const Bytes shorter(head.begin(), head.end() - 1);
    EXPECT_FALSE(authoring::ReadImageHeader(FormatOf(c.name), shorter)) << c.name;
  }
}

struct RefusalCase {
  const char* name;
  std::string file;  // a path
  const char* says;
};

TEST(ImageHeaderTest, RefusesBeforeDecoding) {
  // A 29-byte GIF whose screen and image claim 65535 x 65535 pixels.
  const Bytes hugeGif = {'G',  'I',  'F', '8',  '9', 'a',  0xFF, 0xFF, 0xFF, 0xFF,
                         0,    0,    0,   0x2C, 0,   0,    0,    0,    0xFF, 0xFF,
                         0xFF, 0xFF, 0,   2,    2,   0x44, 1,    0,    0x3B};
  // A PNG header claiming 20000 x 20000, nothing after it.
  Bytes widePng = pictures_test::ReadBytes(Input("one.png"));
  ASSERT_GT(widePng.size(), 24u);
  for (const std::size_t at : {16u, 20u}) {
    widePng[at] = 0, widePng[at + 1] = 0, widePng[at + 2] = 0x4E, widePng[at + 3] = 0x20;
  }
  const Bytes xcf = {'g', 'i', 'm', 'p', ' ', 'x', 'c', 'f', ' ', 'f', 'i', 'l',
                     'e', 0,   0,   0,   0,   1,   0,   0,   0,   1,   0,   0};
  const std::string sparse = kiosk_test::TestOutputDir() + "/header-sparse.png";
  {
    std::ofstream(sparse, std::ios::binary)
        .write(reinterpret_cast<const char*>(widePng.data()), 24);
  }
  std::filesystem::resize_file(sparse, authoring::kMaxFileBytes + 1);
  // A PCX header whose line length the decoder would read as -770 bytes.
  Bytes pcx = pictures_test::ReadBytes(Input("format.pcx"));
  ASSERT_GT(pcx.size(), 128u);
  pcx[66] = 0xFE, pcx[67] = 0xFC;
  // A 30-byte GIF (found by the fuzzer) whose first LZW code is past the table; SDL2_image's
  // decoder crashes on it.
  const Bytes badCodeGif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x01, 0x00,
                            0x00, 0x1E, 0xFF, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
                            0x00, 0x01, 0x4C, 0x02, 0x02, 0xF7, 0x01, 0x00, 0x3B};
  const RefusalCase cases[] = {
      {"GIF of a code past the table", WriteBytes("bad-code.gif", badCodeGif),
       "GIF file is damaged"},
      {"PCX line past 32767 bytes", WriteBytes("long-line.pcx", pcx), "PCX file is damaged"},
      {"65535-square GIF", WriteBytes("huge.gif", hugeGif), "65535 x 65535 pixels, more than"},
      {"20000-square PNG", WriteBytes("wide.png", widePng), "20000 x 20000 pixels, more than"},
      {"XCF", WriteBytes("tiny.xcf", xcf), "XCF files are not read"},
      {"empty", WriteBytes("empty.png", {}), "the file is empty"},
      {"past the file limit", sparse, "larger than the reader takes (256 MiB)"},
      {"CMYK JPEG", Input("cmyk.jpg"), "a CMYK JPEG"},
  };
  for (const RefusalCase& c : cases) {
    std::string error;
    EXPECT_FALSE(authoring::ReadImage(c.file, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  std::filesystem::remove(sparse);
}

// A TIFF file (found by the fuzzer) whose decoder refuses it without saying why: the reader
// still gives a reason.
TEST(ImageHeaderTest, ADecoderThatRefusesWithoutAWordIsNamed) {
  const Bytes tiff = {
      0x49, 0x49, 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01,
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,
      0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00,
      0x00, 0x06, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x11, 0x01,
      0x04, 0x11, 0x01, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x56, 0x00, 0x00, 0x00, 0x17, 0x01,
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80,
  };
  std::string error;
  EXPECT_FALSE(authoring::ReadImage(WriteBytes("silent.tif", tiff), error));
  EXPECT_EQ(error, "the TIFF file cannot be decoded");
}

// The LZW check takes what another encoder writes: ImageMagick's GIFs of a photo, a drawing,
// one colour over a large area (the code table fills up) and three frames.
TEST(ImageHeaderTest, GifsOfAnotherEncoderPassTheLzwCheck) {
  const std::string dir = kiosk_test::TestOutputDir() + "/header-imagemagick";
  std::filesystem::create_directories(dir);
  const std::pair<const char*, const char*> gifs[] = {
      {"rose.gif", "rose:"},
      {"logo.gif", "logo:"},
      {"plain.gif", "-size 1000x800 xc:white"},
      {"frames.gif", "-size 64x64 xc:red xc:blue xc:green -loop 0"},
  };
  for (const auto& [name, source] : gifs) {
    const std::string path = dir + "/" + name;
    const std::string command = std::string("convert ") + source + " '" + path + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto header =
        authoring::ReadImageHeader(authoring::ImageFormat::Gif, pictures_test::ReadBytes(path));
    ASSERT_TRUE(header) << name;
    EXPECT_TRUE(header->whole) << name;
    std::string error;
    EXPECT_TRUE(authoring::ReadImage(path, error)) << name << ": " << error;
  }
}

}  // namespace
