#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "U_ClasseBasica.h"
#include "U_Relatorio.h"

class TClientDataSet;

// The header of the IPI ledger book.
struct TParamRelIPI {
    QString COMPETENCIA;   // "MM/YYYY"
    QString CONTRIBUINTE;  // the logged taxpayer's name
    QString CNPJ;          // the establishment's code
};

// The IPI ledger book (Registro de Apuração do IPI): the template Rel_LivroApuracaoIPI.fr3 over
// RDS_Entradas and RDS_Saidas (one row per CFOP) and RDS_Apuracao (the month's IPI ledger), with
// the variables COMPETENCIA, CONTRIBUINTE and CNPJ.
class TF_RelViewLivroApuracaoIPI : public TClasseBasica {
    Q_OBJECT
  public:
    static QString NomeModelo() { return QStringLiteral("Rel_LivroApuracaoIPI.fr3"); }

    explicit TF_RelViewLivroApuracaoIPI(QObject* parent = nullptr);

    TParamRelIPI FParamRelIPI;
    TRelatorio RPT_APURACAO;

    // Binds RDS_Entradas, RDS_Saidas and RDS_Apuracao (not owned).
    void VincularDataSets(const TClientDataSet* Entradas, const TClientDataSet* Saidas,
                          const TClientDataSet* Apuracao);
    void RPT_APURACAOGetValue(const QString& VarName, QVariant& Value) const;
    // Loads the template by the books' rule and lays the book out; nothing when it is missing.
    std::optional<TRelatorioPreparado> Preparar();
};
