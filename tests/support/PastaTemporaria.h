#pragma once

#include <QDir>
#include <QTemporaryDir>

// A scratch folder for one test, removed when it goes out of scope, that the
// test may also make the current folder.
class PastaTemporaria {
  public:
    PastaTemporaria() : anterior_(QDir::currentPath()) {}
    ~PastaTemporaria() {
        if (mudou_)
            QDir::setCurrent(anterior_);
    }
    QString Caminho() const { return dir_.path() + QLatin1Char('/'); }
    void TornarAtual() {
        QDir::setCurrent(dir_.path());
        mudou_ = true;
    }

  private:
    QTemporaryDir dir_;
    QString anterior_;
    bool mudou_ = false;
};
