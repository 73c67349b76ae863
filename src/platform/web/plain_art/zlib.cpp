#include "platform/web/plain_art/zlib.h"

int inflateInit2(z_stream*, int) { return Z_DATA_ERROR; }
int inflate(z_stream*, int) { return Z_DATA_ERROR; }
int inflateEnd(z_stream*) { return Z_OK; }
