#pragma once

// An industrial establishment (0000 IND_ATIV 0) declares its industrial classification in record
// 0002 in the layouts that have the record (EFD ICMS/IPI from layout 014): a file that lacks it
// is named at its 0000 line.

#include <QString>
#include <QStringList>
#include <functional>

namespace VerificacaoEfd {

struct TRegistroOficial;

class TClassificacaoIndustrialEfd {
  public:
    using TFalta = std::function<void(int linha, const QString& registro, const QString& texto)>;

    // The line `campos` (REG first) of record `r`, numbered `linha`.
    void Registro(int linha, const TRegistroOficial& r, const QStringList& campos);
    // At the end of the file: the finding when 0000 declares an industrial activity, the
    // version has 0002 (`temRegistro`) and the file has none.
    void Encerrar(bool temRegistro, const TFalta& falta) const;

  private:
    int linha0000_ = 0;
    bool industrial_ = false;
    bool tem0002_ = false;
};

}  // namespace VerificacaoEfd
