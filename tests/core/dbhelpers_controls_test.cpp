// The form-side helpers: HabilitaControles by control class at any depth,
// RegistroAlterado over the states of a query, and CarregaImagemCampo
// storing BMP files converted to JPEG (pixels checked after decoding) and
// JPEG files as they are, with the refusals of other picture kinds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/dbhelpers/db_helpers.h"
#include "dbhelpers_fixture.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/std_controls.h"

namespace {

using helpers_test::HelpersTest;
using helpers_test::MessageOf;

// Creates a named control under `parent`; calling it with a returned panel as `parent` is how the
// test nests controls.
template <class T>
T* Child(TWinControl* parent, const std::string& name) {
  auto* control = new T(parent);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

// Edit2 and CheckBox2 sit two panels below the root. They must react although both panels
// themselves are left enabled, which shows that the walk goes through containers it does not
// switch.
TEST(HabilitaControles, SwitchesEachKindAtAnyDepth) {
  TGroupBox root(nullptr);
  auto* edit = Child<TEdit>(&root, "Edit1");
  auto* memo = Child<TMemo>(&root, "Memo1");
  auto* button = Child<TButton>(&root, "Button1");
  auto* bitbtn = Child<TBitBtn>(&root, "BitBtn1");
  auto* speed = Child<TSpeedButton>(&root, "SpeedButton1");
  auto* radio = Child<TRadioGroup>(&root, "RadioGroup1");
  auto* check = Child<TCheckBox>(&root, "CheckBox1");
  auto* combo = Child<TComboBox>(&root, "ComboBox1");
  auto* label = Child<TLabel>(&root, "Label1");
  auto* panel = Child<TPanel>(&root, "Panel1");
  auto* inner = Child<TPanel>(panel, "Panel2");
  auto* deep_edit = Child<TEdit>(inner, "Edit2");
  auto* deep_check = Child<TCheckBox>(inner, "CheckBox2");
  auto* empty_box = Child<TGroupBox>(&root, "GroupBox1");

  // Keeps the two expected effects apart: Enabled() is checked for each entry, ReadOnly() just
  // where `read_only` is set. For an edit both pointers name the same control.
  struct Expect {
    TControl* control;
    bool switches_enabled;  // else left enabled as it was
    TEdit* read_only;       // an edit that turns read-only instead
  };
  const std::vector<Expect> expects = {
      {edit, false, edit},        {memo, true, nullptr},          {button, true, nullptr},
      {bitbtn, true, nullptr},    {speed, true, nullptr},         {radio, true, nullptr},
      {check, true, nullptr},     {combo, false, nullptr},        {label, false, nullptr},
      {panel, false, nullptr},    {inner, false, nullptr},        {deep_edit, false, deep_edit},
      {deep_check, true, nullptr}, {empty_box, false, nullptr},
  };
  // The third pass goes from enabled back to disabled, so the helper must work from either state
  // and not just on fresh controls.
  for (bool habilita : {false, true, false}) {
    HabilitaControles(&root, habilita);
    for (const Expect& e : expects) {
      EXPECT_EQ(e.switches_enabled ? habilita : true, e.control->Enabled())
          << e.control->Name() << " habilita=" << habilita;
      // Edits go the opposite way to `habilita`: false makes them read-only, true makes them
      // writable again, while Enabled() stays true throughout.
      if (e.read_only) {
        EXPECT_EQ(!habilita, e.read_only->ReadOnly()) << e.control->Name();
      }
    }
  }
  // The last pass ran with false, so this shows that the root handed in is not switched itself,
  // just what lies below it.
  EXPECT_TRUE(root.Enabled());
  HabilitaControles(nullptr, false);  // nothing to do, no failure
}

class RecordTest : public HelpersTest {
 protected:
  // Opens the companies that `where` selects, ordered by code so that First() lands on company 1
  // when there is no condition. The caller owns the query, and the fixture's "Data_Base" must be
  // bound before the call.
  std::unique_ptr<TQuery> Empresas(const std::string& where = "") {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL().SetText("SELECT CODIGO_EMPRESA, NOME_FANTASIA, FAX, LOGOTIPO FROM KORVA_FIS.EMPRESA " +
                     where + " ORDER BY CODIGO_EMPRESA");
    q->SetCachedUpdates(true);  // edits stay in memory
    q->Open();
    return q;
  }
};

// A record counts as changed when a value differs from the one it started with, not when the query
// merely enters edit or insert state. A null query, a closed one and an empty result in browse
// state all give false.
TEST_F(RecordTest, RegistroAlteradoFollowsStatesAndValues) {
  EXPECT_FALSE(RegistroAlterado(nullptr));
  TQuery closed;
  EXPECT_FALSE(RegistroAlterado(&closed));
  EXPECT_FALSE(RegistroAlterado(Empresas("WHERE 1 = 0").get()));

  // `change` puts a freshly opened query into the state under test, and `line` carries the table
  // row into the failure message, since all cases share one assertion.
  struct Case {
    int line;
    const char* what;
    std::function<void(TQuery&)> change;
    bool expected;
  };
  // The values assume company 1, whose trade name is "Boi Dourado" and whose FAX is null. Writing
  // the same text, or 1.0 over the code 1, must give false, so the comparison is by value and not
  // by whether a field was assigned.
  const std::vector<Case> cases = {
      {__LINE__, "browse, nothing", [](TQuery&) {}, false},
      {__LINE__, "edit, nothing", [](TQuery& q) { q.Edit(); }, false},
      {__LINE__, "edit, other text",
       [](TQuery& q) { q.Edit(); q.FieldByName("NOME_FANTASIA")->SetAsString("Outro"); }, true},
      {__LINE__, "edit, same text",
       [](TQuery& q) { q.Edit(); q.FieldByName("NOME_FANTASIA")->SetAsString("Boi Dourado"); }, false},
      {__LINE__, "edit, same number as double",
       [](TQuery& q) { q.Edit(); q.FieldByName("CODIGO_EMPRESA")->SetAsFloat(1.0); }, false},
      {__LINE__, "edit, null to value",
       [](TQuery& q) { q.Edit(); q.FieldByName("FAX")->SetAsString("(64) 0000-0000"); }, true},
      {__LINE__, "edit, blob set",
       [](TQuery& q) { q.Edit(); q.FieldByName("LOGOTIPO")->SetAsBlob("\xFF\xD8"); }, true},
      {__LINE__, "insert, nothing", [](TQuery& q) { q.Append(); }, false},
      {__LINE__, "insert, one value",
       [](TQuery& q) { q.Append(); q.FieldByName("FAX")->SetAsString("1"); }, true},
      {__LINE__, "insert, blob only",
       [](TQuery& q) { q.Append(); q.FieldByName("LOGOTIPO")->SetAsBlob("x"); }, true},
  };
  // Each case opens its own query. Edits are cached in memory and not posted, so one case cannot
  // leave a changed record for the next.
  for (const Case& c : cases) {
    auto q = Empresas();
    q->First();
    c.change(*q);
    EXPECT_EQ(c.expected, RegistroAlterado(q.get())) << "line " << c.line << ": " << c.what;
  }
  // An empty result in insert state has a record to compare.
  auto empty = Empresas("WHERE 1 = 0");
  // The same empty result gave false above while browsing; Append supplies a current record, and
  // the code 9 then counts as a change.
  empty->Append();
  empty->FieldByName("CODIGO_EMPRESA")->SetAsInteger(9);
  EXPECT_TRUE(RegistroAlterado(empty.get()));
}

// ---- Pictures ------------------------------------------------------------------

struct Rgb {
  // Plain ints rather than bytes, so the expected and decoded values can go straight into
  // EXPECT_NEAR.
  int r, g, b;
};

// Quadrants: red, green / blue, white.
Rgb QuadrantColor(int x, int y, int width, int height) {
  // The middle column and row belong to the right and bottom halves: at 18 by 16, x = 9 is already
  // right and y = 8 already bottom. Four different colours reveal a flipped picture as well as
  // swapped channels.
  const bool right = x >= width / 2, bottom = y >= height / 2;
  if (!bottom) return right ? Rgb{0, 255, 0} : Rgb{255, 0, 0};
  return right ? Rgb{255, 255, 255} : Rgb{0, 0, 255};
}

// Writes the low byte first, as BMP requires whatever the host's byte order. The shift binds
// tighter than the mask, so the second byte is bits 8 to 15.
void Put16(std::string& b, uint32_t v) { b += static_cast<char>(v & 0xFF); b += static_cast<char>(v >> 8 & 0xFF); }
// Low half first, then the high half: 54 becomes the bytes 36 00 00 00 in hex.
void Put32(std::string& b, uint32_t v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }

// A BMP of the quadrant picture: 24 or 32 bits, bottom-up or top-down,
// BI_RGB or (32 bits) BI_BITFIELDS with the plain masks.
std::string QuadrantBmp(int width, int height, int bpp, bool top_down, bool bitfields) {
  // BMP rows are padded to a multiple of four bytes. Width 18 at 24 bits is 54 bytes, and (54 + 3)
  // / 4 * 4 gives 56; at 32 bits the 72 bytes need no padding.
  const uint32_t row_size = (width * (bpp / 8) + 3) / 4 * 4;
  // The file header takes 14 bytes and the info header 40, so pixels start at 54, or at 66 when
  // three 4-byte colour masks follow. The same value is written below as the pixel offset, so the
  // two must agree.
  const uint32_t header = 14 + 40 + (bitfields ? 12 : 0);
  std::string b = "BM";
  Put32(b, header + row_size * height);
  Put32(b, 0);
  Put32(b, header);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(width));
  // A negative height marks a top-down bitmap. For height 16 the cast turns -16 into 0xFFFFFFF0,
  // which is the two's complement form the field needs.
  Put32(b, static_cast<uint32_t>(top_down ? -height : height));
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bpp));
  Put32(b, bitfields ? 3 : 0);
  Put32(b, row_size * height);
  // Horizontal and vertical resolution, colours used and important colours, all zero. These 16
  // bytes complete the 40-byte info header.
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  if (bitfields) { Put32(b, 0x00FF0000); Put32(b, 0x0000FF00); Put32(b, 0x000000FF); }
  for (int row = 0; row < height; ++row) {
    // Maps the row in file order to the picture row. Bottom-up with height 16, the first row
    // written is y = 15, so both orders describe the same picture and one set of expected colours
    // serves all cases.
    const int y = top_down ? row : height - 1 - row;
    std::string line;
    for (int x = 0; x < width; ++x) {
      const Rgb c = QuadrantColor(x, y, width, height);
      // BMP stores the channels as blue, green, red. With the masks written above, a 32-bit
      // little-endian pixel has the same byte order, so this code serves both layouts.
      line += static_cast<char>(c.b);
      line += static_cast<char>(c.g);
      line += static_cast<char>(c.r);
      if (bpp == 32) line += '\0';
    }
    line.resize(row_size, '\0');
    b += line;
  }
  return b;
}

// Holds the picture as tightly packed RGB rows, three bytes a pixel with no padding, top row
// first.
struct Decoded {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Rgb At(int x, int y) const {
    // `x` and `y` must lie inside the picture, as nothing checks them here. At width 18, the point
    // (14, 3) starts at byte (3 * 18 + 14) * 3 = 204.
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Decodes with libjpeg directly, so the stored bytes are judged by a decoder and not by the helper
// that wrote them. The memory source reads from `bytes` without copying, so the string must live
// until decoding ends.
Decoded DecodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  jpeg_read_header(&cinfo, TRUE);
  // Must stand between reading the header, which sets the default output format, and starting the
  // decompression. It guarantees the three channels per pixel on which the buffer size and At()
  // rely.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  Decoded d;
  d.width = static_cast<int>(cinfo.output_width);
  d.height = static_cast<int>(cinfo.output_height);
  // The output size is known once decompression has started, so the buffer is sized here and not
  // earlier.
  d.rgb.resize(static_cast<size_t>(d.width) * d.height * 3);
  // libjpeg advances output_scanline with each row read, so it serves as both loop counter and row
  // index into the buffer.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = d.rgb.data() + static_cast<size_t>(cinfo.output_scanline) * d.width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return d;
}

class PictureTest : public RecordTest {
 protected:
  // Puts the bytes into the test's scratch folder and returns the full path. The stream is a
  // temporary, so it is flushed and closed at the end of its statement, before the helper opens
  // the file. Binary mode keeps the bytes unchanged.
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

// Covers both bit depths, both row orders and the mask variant, with the extension in differing
// case. Each case compares decoded pixels, because a valid JPEG could still be upside down or have
// red and blue exchanged.
TEST_F(PictureTest, BitmapsAreStoredAsJpegWithTheirPixels) {
  struct Case {
    int line;
    int bpp;
    bool top_down, bitfields;
    std::string file;
  };
  // Width 18: 24-bit rows carry two bytes of padding.
  const std::vector<Case> cases = {
      {__LINE__, 24, false, false, "logo.bmp"},
      {__LINE__, 24, true, false, "LOGO.BMP"},
      {__LINE__, 32, false, false, "logo32.Bmp"},
      {__LINE__, 32, true, true, "campos.bmp"},
  };
  for (const Case& c : cases) {
    const int width = 18, height = 16;
    const std::string path = WriteFile(c.file, QuadrantBmp(width, height, c.bpp, c.top_down, c.bitfields));
    auto q = Empresas();
    q->Edit();
    CarregaImagemCampo(q.get(), "LOGOTIPO", path);
    const std::string stored = q->FieldByName("LOGOTIPO")->AsBlob();
    // A fatal check, so that an empty field ends the test here instead of being passed on to the
    // decoder.
    ASSERT_GT(stored.size(), 2u) << "line " << c.line;
    EXPECT_EQ("\xFF\xD8", stored.substr(0, 2)) << "line " << c.line;
    EXPECT_TRUE(RegistroAlterado(q.get())) << "line " << c.line;
    const Decoded d = DecodeJpeg(stored);
    ASSERT_EQ(width, d.width) << "line " << c.line;
    ASSERT_EQ(height, d.height) << "line " << c.line;
    // One point well inside each quadrant, expected red, green, blue and white in this order. JPEG
    // is lossy and blurs colour edges, so the points keep away from the borders and each channel
    // may differ by 40.
    for (auto [x, y] : {std::pair{3, 3}, {14, 3}, {3, 12}, {14, 12}}) {
      const Rgb want = QuadrantColor(x, y, width, height);
      const Rgb got = d.At(x, y);
      EXPECT_NEAR(want.r, got.r, 40) << "line " << c.line << " at " << x << "," << y;
      EXPECT_NEAR(want.g, got.g, 40) << "line " << c.line << " at " << x << "," << y;
      EXPECT_NEAR(want.b, got.b, 40) << "line " << c.line << " at " << x << "," << y;
    }
  }
}

// A JPEG must be stored byte for byte, while each refusal must name the file without its folder
// and leave the record as it was.
TEST_F(PictureTest, OtherFilesAreStoredAsJpegBytesOnly) {
  // The length 19 counts four marker bytes, 14 characters of text and the closing zero. The body
  // is not a decodable picture, so the test would fail if the helper re-encoded it.
  const std::string jpeg("\xFF\xD8\xFF\xE0 any jpeg body", 19);
  auto q = Empresas();
  q->Edit();
  CarregaImagemCampo(q.get(), "LOGOTIPO", WriteFile("foto.JPG", jpeg));
  EXPECT_EQ(jpeg, q->FieldByName("LOGOTIPO")->AsBlob());

  // Starts from a valid bitmap and patches one header byte. The info header begins at 14, so the
  // bit depth is at 14 + 14 = 28 and the compression at 14 + 16 = 30.
  std::string palette = QuadrantBmp(4, 4, 24, false, false);
  palette[28] = 8;  // bits per pixel
  std::string rle = QuadrantBmp(4, 4, 24, false, false);
  rle[30] = 1;  // compression
  std::string masks = QuadrantBmp(4, 4, 32, false, true);
  // The masks follow the 54 header bytes. The red one is stored as 00 00 FF 00, so changing its
  // first byte makes it 0x00FF001F.
  masks[54] = 0x1F;  // red mask other than 0x00FF0000
  struct Case {
    int line;
    std::string file, bytes, expected;
  };
  // The cut bitmap has an intact header that announces 54 + 16 * 48 = 822 bytes, but 300 are
  // present. The case with JPEG bytes under a .bmp name shows that the extension alone does not
  // get a file accepted.
  const std::vector<Case> cases = {
      {__LINE__, "paleta.bmp", palette, "Formato de imagem não suportado: paleta.bmp"},
      {__LINE__, "rle.bmp", rle, "Formato de imagem não suportado: rle.bmp"},
      {__LINE__, "mascaras.bmp", masks, "Formato de imagem não suportado: mascaras.bmp"},
      {__LINE__, "cortado.bmp", QuadrantBmp(16, 16, 24, false, false).substr(0, 300),
       "Formato de imagem não suportado: cortado.bmp"},
      {__LINE__, "vazio.bmp", "", "Formato de imagem não suportado: vazio.bmp"},
      {__LINE__, "nao_e_bmp.bmp", jpeg, "Formato de imagem não suportado: nao_e_bmp.bmp"},
      {__LINE__, "foto.png", "\x89PNG\r\n\x1A\n", "Formato de imagem não suportado: foto.png"},
  };
  for (const Case& c : cases) {
    auto edited = Empresas();
    edited->Edit();
    EXPECT_EQ(c.expected, MessageOf([&] {
                CarregaImagemCampo(edited.get(), "LOGOTIPO", WriteFile(c.file, c.bytes));
              })) << "line " << c.line;
    // The refusal must come before the field is touched: the query is still in edit state, so a
    // partial assignment would show up here as a change.
    EXPECT_FALSE(RegistroAlterado(edited.get())) << "line " << c.line;
  }
  // A file that cannot be opened raises its own exception type, apart from the message for
  // unsupported formats. The query is still in edit state, which is needed for the file to be
  // opened at all.
  EXPECT_THROW(CarregaImagemCampo(q.get(), "LOGOTIPO", PathOf("nao_existe.jpg")), EFOpenError);
}

// The path leads to no file. In edit state such a path raises EFOpenError, so returning quietly
// here means the state, or the null query, was checked first.
TEST_F(PictureTest, NothingHappensOutsideEditing) {
  auto q = Empresas();
  // Browse state: the file is not even read.
  CarregaImagemCampo(q.get(), "LOGOTIPO", PathOf("nao_existe.bmp"));
  EXPECT_TRUE(q->FieldByName("LOGOTIPO")->IsNull());
  CarregaImagemCampo(nullptr, "LOGOTIPO", PathOf("nao_existe.bmp"));
}

}  // namespace
