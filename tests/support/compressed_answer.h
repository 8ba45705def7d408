#pragma once
// An answer that a server compressed whatever it was asked: zeros in gzip form, a mebibyte at a time
// deflated to about a kilobyte, so that it inflates a thousandfold (a "compression bomb" when large).
#include "tests/support/http_test_server.h"

namespace qv::test {

// `mebibytes` MiB of zeros in gzip form, sent with "Content-Encoding: gzip" and without a length, as a
// server compressing on the fly sends it.
HttpTestServer::Response compressedZeros(int mebibytes);

} // namespace qv::test
