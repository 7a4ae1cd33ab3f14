// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace kirevan {

// The desktop's secret store (the Secret Service of GNOME Keyring or
// KWallet), for the online calendar's password: it is never written to the
// settings file, a log or the trace.
class SecretStore {
public:
    enum class Outcome {
        Done,      // read (secret filled), stored or removed
        NotFound,  // nothing stored under that key
        NoStore,   // the desktop has no secret store: ask the password each session
        Failed,    // the store refused (locked, denied)
    };
    using Done = std::function<void(Outcome, const QString& secret)>;

    virtual ~SecretStore() = default;
    virtual void read(const QString& key, Done done) = 0;
    virtual void write(const QString& key, const QString& secret, Done done) = 0;
    virtual void remove(const QString& key, Done done) = 0;
};

// The secret store through QtKeychain, under the service name "Kirevan".
class KeychainSecretStore : public SecretStore {
public:
    void read(const QString& key, Done done) override;
    void write(const QString& key, const QString& secret, Done done) override;
    void remove(const QString& key, Done done) override;
};

}  // namespace kirevan
