#pragma once
// A real update server on 127.0.0.1 and a fresh key pair for update signatures,
// both set in the environment the update code reads for as long as it lives.
#include "components/update_signature.h"
#include "tests/support/http_test_server.h"
#include "tests/support/scoped_env.h"

#include <QString>

namespace qv::test {

struct SignedUpdateServer {
    HttpTestServer server;
    ScopedEnv serverSetting{"QUORVEX_UPDATE_SERVER", server.url(QString()).toStdString()};
    UpdateKeyPair keys = makeUpdateKeyPair();
    ScopedEnv keySetting{"QUORVEX_UPDATE_KEY", keys.publicKey.toHex().toStdString()};
};

} // namespace qv::test
