#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include "U_RelatorioPreparado.h"

class TClientDataSet;

// The header texts of the PIS/COFINS worksheet.
struct TParamRelPISCOFINSNC {
    QString COMPETENCIA;   // "MM/AAAA"
    QString CONTRIBUINTE;  // the taxpayer's name
    QString CNPJ;          // the establishment's code, its CNPJ digits
};

// The non-cumulative PIS/COFINS worksheet of one month: the template
// Relatorios/Ledravon/Rel_CalcContribPISCOFINS.fr3 beside the program over the eighteen RDS_*
// datasets bound by name, with the variables COMPETENCIA, CONTRIBUINTE and CNPJ (printed through
// the mask "99.999.999/9999-99"); shown in the preview with PDF and RTF exports.
class TF_RelViewPISCOFINSNC : public QObject {
    Q_OBJECT
  public:
    explicit TF_RelViewPISCOFINSNC(const TParamRelPISCOFINSNC& Parametros,
                                   QObject* parent = nullptr);
    ~TF_RelViewPISCOFINSNC() override;

    static QString CaminhoModelo();

    // Binds a dataset (not owned) under its report name.
    void VincularDataSet(const QString& Nome, const TClientDataSet* DataSet);
    // The report's get-value handler: the three header variables; other names unanswered.
    void RPT_CALCCONTRIBGetValue(const QString& VarName, QVariant& Value) const;
    TRelatorioPreparado Preparar() const;
    void Mostrar() const;

    TParamRelPISCOFINSNC FParamRel;

  private:
    QList<QPair<QString, const TClientDataSet*>> FDataSets;
};
