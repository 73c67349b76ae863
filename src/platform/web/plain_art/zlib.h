#pragma once

// The browser build ships its art plain (the server and the service worker
// compress it on the wire), so it has no inflater: this stand-in gives the
// picture reader the few names it uses, and every compressed file reads as
// damaged, with the reader's message naming it.

using Bytef = unsigned char;
using uInt = unsigned int;

struct z_stream {
  Bytef* next_in = nullptr;
  uInt avail_in = 0;
  Bytef* next_out = nullptr;
  uInt avail_out = 0;
};

constexpr int Z_OK = 0;
constexpr int Z_STREAM_END = 1;
constexpr int Z_DATA_ERROR = -3;
constexpr int Z_BUF_ERROR = -5;
constexpr int Z_NO_FLUSH = 0;
constexpr int MAX_WBITS = 15;

int inflateInit2(z_stream* stream, int windowBits);
int inflate(z_stream* stream, int flush);
int inflateEnd(z_stream* stream);
