#pragma once

// The records open while an EFD file is read, one a level: the line just read and the records
// above it (its document, the document's block opening, 0000). The checks that depend on the
// document a record belongs to (its operation, situation, dates) read them here.

#include <QList>
#include <QString>
#include <QStringList>

#include "U_LeiauteOficialEfd.h"

namespace VerificacaoEfd {

class TRegistrosAbertos {
  public:
    // The line `campos` (REG first) of record `r` opens its level and closes the levels below.
    void Abrir(const TRegistroOficial& r, const QStringList& campos);

    // The value of field `nome` in the nearest open record, from level `nivel` up, that has
    // the field; a null string when none has it.
    QString Valor(int nivel, const QString& nome) const;
    // From the nearest open record, from level `nivel` up, that has any of the fields `nomes`:
    // the first of them filled there (empty when none is).
    QString PrimeiroPreenchido(int nivel, const QStringList& nomes) const;

  private:
    struct TAberto {
        const TRegistroOficial* registro = nullptr;
        QStringList campos;
    };
    QList<TAberto> niveis_;
};

}  // namespace VerificacaoEfd
