/*
 * Encodes greyscale PNGs and RGB JPEGs into in-memory byte vectors, decodes them back, and reads
 * and writes whole files. Both PNG wrappers check the sample count, lay out packed rows and hand
 * them to one shared encoder along with a bit depth. libpng and libjpeg report failures by
 * longjmp, so each entry point sets a jump target before any library call that can fail. That
 * target releases the library state and throws std::runtime_error. Encoding appends to a Bytes
 * vector through a write callback, and PNG decoding reads through a cursor over the input bytes.
 */
#include "image_io.hpp"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <setjmp.h>

namespace terrain {

namespace {

// libpng write callback. The io pointer set by png_set_write_fn is the output Bytes, so each chunk
// of encoded data is appended to it in order.
void png_append(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
// Output goes to memory, so there is nothing to flush, but png_set_write_fn is still given a
// callback.
void png_flush_nothing(png_structp) {}

// Shared grey encoder. rows must hold h rows of row_bytes each, already in PNG byte order (high
// byte first for 16 bits), and the result is the complete PNG file.
Bytes encode_png(int w, int h, int bit_depth, const std::uint8_t* rows, std::size_t row_bytes) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) throw std::runtime_error("png: cannot create writer");
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp; no C++ object with a destructor lives across it.
  if (!info || setjmp(png_jmpbuf(png))) {
    // Two cases arrive here: the info struct could not be created, or libpng jumped back after an
    // error at any later step. In both cases the write structs are released before throwing.
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("png: encoding failed");
  }
  png_set_write_fn(png, &out, png_append, png_flush_nothing);
  // Level 9 is zlib's strongest compression: slower, but it gives the smallest files.
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bit_depth, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are written top to bottom, so the first row of the buffer becomes the image's first row.
  for (int r = 0; r < h; ++r) png_write_row(png, rows + std::size_t(r) * row_bytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Read cursor over an in-memory PNG. data is the whole file and at is the offset of the next
// unread byte.
struct PngReader {
  const Bytes* data;
  std::size_t at;
};

void png_take(png_structp png, png_bytep out, png_size_t len) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  // A request past the end raises a libpng error, which longjmps to decode_png_gray's handler
  // rather than copying beyond the buffer.
  if (r->at + len > r->data->size()) png_error(png, "truncated");
  std::memcpy(out, r->data->data() + r->at, len);
  r->at += len;
}

// mgr is the first member and cinfo.err points at it, so jpeg_fail can cast the manager pointer
// back to this whole struct and reach the jump buffer.
struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// Replaces libjpeg's default error exit, so a failure returns to the caller's setjmp point and
// becomes an exception there.
void jpeg_fail(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  longjmp(err->jump, 1);
}

}  // namespace

Bytes encode_png_gray16(int w, int h, const std::vector<std::uint16_t>& samples) {
  if (samples.size() != std::size_t(w) * h) throw std::runtime_error("png: sample count does not match size");
  // Each sample becomes two bytes, high byte first. For example, 0x1234 becomes 0x12 then 0x34.
  std::vector<std::uint8_t> rows(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {  // PNG stores 16-bit samples big-endian
    rows[2 * i] = std::uint8_t(samples[i] >> 8);
    rows[2 * i + 1] = std::uint8_t(samples[i] & 0xff);
  }
  return encode_png(w, h, 16, rows.data(), std::size_t(w) * 2);
}

Bytes encode_png_gray8(int w, int h, const std::vector<std::uint8_t>& samples) {
  if (samples.size() != std::size_t(w) * h) throw std::runtime_error("png: sample count does not match size");
  return encode_png(w, h, 8, samples.data(), std::size_t(w));
}

// w * h * 3 bytes of packed RGB are expected. quality is passed straight to jpeg_set_quality.
Bytes encode_jpeg_rgb(int w, int h, const std::vector<std::uint8_t>& rgb, int quality) {
  if (rgb.size() != std::size_t(w) * h * 3) throw std::runtime_error("jpeg: pixel count does not match size");
  jpeg_compress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  // jpeg_mem_dest fills buf and len with a library-allocated buffer. It is released with std::free
  // on success and in the error path.
  unsigned char* buf = nullptr;
  unsigned long len = 0;
  // setjmp returns nonzero only when jpeg_fail jumps back. The compressor and any partial output
  // buffer are then released before throwing.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buf);
    throw std::runtime_error("jpeg: encoding failed");
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buf, &len);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // jpeg_set_defaults picks its settings from in_color_space, so it must come after that field is
  // set and before the quality and coding overrides.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;  // still baseline; smaller files
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg takes non-const rows, but the input is only read. The offset is next_scanline times
    // w * 3 bytes.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(cinfo.next_scanline) * w * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buf, buf + len);
  std::free(buf);
  return out;
}

// w, h and bit_depth are outputs. 8-bit samples stay 0..255 in the uint16 result, and 16-bit
// samples are joined from big-endian byte pairs.
std::vector<std::uint16_t> decode_png_gray(const Bytes& data, int& w, int& h, int& bit_depth) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) throw std::runtime_error("png: cannot create reader");
  png_infop info = png_create_info_struct(png);
  PngReader reader{&data, 0};
  std::vector<std::uint16_t> out;
  std::vector<std::uint8_t> row;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("png: not a readable PNG");
  }
  png_set_read_fn(png, &reader, png_take);
  png_read_info(png, info);
  w = int(png_get_image_width(png, info));
  h = int(png_get_image_height(png, info));
  bit_depth = png_get_bit_depth(png, info);
  // Other colour types or depths are routed through png_error, so they end in the same exception
  // as a corrupt file.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_GRAY || (bit_depth != 8 && bit_depth != 16)) png_error(png, "not 8 or 16-bit grey");
  const int bytes = bit_depth / 8;
  row.resize(std::size_t(w) * bytes);
  out.resize(std::size_t(w) * h);
  for (int r = 0; r < h; ++r) {
    png_read_row(png, row.data(), nullptr);
    // In a 16-bit row, bytes 0x12 and 0x34 for column c give the sample 0x1234.
    for (int c = 0; c < w; ++c) out[std::size_t(r) * w + c] = bytes == 2 ? std::uint16_t(row[2 * c] << 8 | row[2 * c + 1]) : row[c];
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// Parses the header only: size, component count and progressive flag, with no pixel decoding.
JpegInfo read_jpeg_info(const Bytes& data) {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    throw std::runtime_error("jpeg: not a readable JPEG");
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  JpegInfo info{int(cinfo.image_width), int(cinfo.image_height), cinfo.num_components, bool(cinfo.progressive_mode)};
  jpeg_destroy_decompress(&cinfo);
  return info;
}

std::vector<std::uint8_t> decode_jpeg_rgb(const Bytes& data, int& w, int& h) {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    throw std::runtime_error("jpeg: not a readable JPEG");
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Requests RGB output whatever the stored colour space, so the buffer is always 3 bytes per
  // pixel. It is set between reading the header and starting decompression.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // The output size is only final after jpeg_start_decompress.
  w = int(cinfo.output_width);
  h = int(cinfo.output_height);
  std::vector<std::uint8_t> out(std::size_t(w) * h * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + std::size_t(cinfo.output_scanline) * w * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return out;
}

Bytes read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& p, const Bytes& data) {
  // Missing parent directories are created first, so a pack can be written into a new directory
  // tree.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + p.string());
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  // The second check catches failures during the write itself, not only at open.
  if (!out) throw std::runtime_error("write failed: " + p.string());
}

void write_text(const std::filesystem::path& p, const std::string& text) { write_file(p, Bytes(text.begin(), text.end())); }

}  // namespace terrain
