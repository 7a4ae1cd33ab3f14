// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/secret_store.h"

#include <qt6keychain/keychain.h>

namespace kirevan {
namespace {

// Runs each read, write and removal as an asynchronous QtKeychain job. The three methods build
// their job, pass it through one shared helper that sets it up and hooks in the answer, then start
// it. The caller's callback later gets the outcome and, after a successful read, the secret.
const QString kService = QStringLiteral("Kirevan");

SecretStore::Outcome outcomeOf(QKeychain::Error error) {
    switch (error) {
        case QKeychain::NoError: return SecretStore::Outcome::Done;
        case QKeychain::EntryNotFound: return SecretStore::Outcome::NotFound;
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented: return SecretStore::Outcome::NoStore;
        default: return SecretStore::Outcome::Failed;
    }
}

// Returns the job not yet started, so that write() can still give it the text to store before
// start().
template <typename Job>
Job* started(Job* job, const QString& key, SecretStore::Done done) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a plain file instead
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job* j) {
        QString secret;
        // Only a read job brings text back; after a write or a removal the callback gets an empty
        // string.
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(j)) secret = read->textData();
        done(outcomeOf(j->error()), secret);
    });
    return job;
}

}  // namespace

void KeychainSecretStore::read(const QString& key, Done done) {
    started(new QKeychain::ReadPasswordJob(kService), key, std::move(done))->start();
}

void KeychainSecretStore::write(const QString& key, const QString& secret, Done done) {
    auto* job = started(new QKeychain::WritePasswordJob(kService), key, std::move(done));
    job->setTextData(secret);
    job->start();
}

void KeychainSecretStore::remove(const QString& key, Done done) {
    started(new QKeychain::DeletePasswordJob(kService), key, std::move(done))->start();
}

}  // namespace kirevan
