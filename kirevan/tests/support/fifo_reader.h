// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a reader at the other end of a FIFO gets: it opens the FIFO on a
// thread of its own (an open blocks until a writer comes) and reads to the end.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <thread>

namespace kirevan::testing {

class FifoReader {
public:
    explicit FifoReader(const QString& path)
        : thread_([this, path] {
              QFile f(path);
              if (f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) got_ = f.readAll();
          }) {}
    ~FifoReader() {
        if (thread_.joinable()) thread_.join();
    }
    QByteArray take() {
        thread_.join();
        return got_;
    }

private:
    QByteArray got_;
    std::thread thread_;
};

}  // namespace kirevan::testing
