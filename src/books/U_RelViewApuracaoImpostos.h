#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "U_ClasseBasica.h"
#include "U_Relatorio.h"

class TClientDataSet;

namespace LivroApuracaoICMS {
// The month of the ICMS ledger book.
struct TParamRel {
    QDateTime DTA_INICIAL;  // first day of the month
    QDateTime DTA_FINAL;    // last day of the month
};
}  // namespace LivroApuracaoICMS

// The ICMS ledger book (Registro de Apuração do ICMS): the template Rel_ApuracaoImposto.fr3 over
// RDS_ICMS, the month's ICMS ledger row, with the variables DTA_INICIAL and DTA_FINAL.
class TF_RelViewApuracaoImpostos : public TClasseBasica {
    Q_OBJECT
  public:
    static QString NomeModelo() { return QStringLiteral("Rel_ApuracaoImposto.fr3"); }

    explicit TF_RelViewApuracaoImpostos(QObject* parent = nullptr);

    LivroApuracaoICMS::TParamRel FParamRel;
    TRelatorio RPT_APURACAO;

    // Binds the month's ICMS ledger (not owned).
    void VincularICMS(const TClientDataSet* DataSet);
    void RPT_APURACAOGetValue(const QString& VarName, QVariant& Value) const;
    // Loads the template by the books' rule and lays the book out; nothing when it is missing.
    std::optional<TRelatorioPreparado> Preparar();
};
