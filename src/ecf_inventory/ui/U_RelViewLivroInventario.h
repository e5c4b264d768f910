#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "U_RelatorioPreparado.h"

class TClientDataSet;

// What the inventory book prints besides its rows.
struct TParamRelInventario {
    QDate DATA_INV;       // the book date
    qint64 INC_TRIB = 0;  // the taxpayer's tax-incidence flag
    qint64 FOLHAINI = 2;  // the number of the first page
    qint64 EXIBEICMS = 0;
    qint64 EXIBEPIS = 0;
    qint64 EXIBECOFINS = 0;
    QString MOTIVO;  // the reason printed on the book
};

// The viewer of the inventory book (Livro de Registro de Inventário): the template
// Relatorios/Ledravon/Rel_LivroRegistroInventario.fr3 beside the program over the detail
// (RDS_INVENTARIO), the summaries by activity type (RDS_INVENTARIORESUMO) and by ownership
// (RDS_INVENTARIOPROPRIEDADE) and the taxpayer's establishments (RDS_ESTABELECIMENTO), with the
// variables of the parameter record; shown in the preview with PDF and RTF exports.
class TF_RelViewLivroInventario : public QObject {
    Q_OBJECT
  public:
    TF_RelViewLivroInventario(const TParamRelInventario& Parametros, QObject* parent = nullptr);
    ~TF_RelViewLivroInventario() override;

    static QString CaminhoModelo();

    // Binds the datasets (not owned).
    void DefinirDataSets(const TClientDataSet* Inventario, const TClientDataSet* Resumo,
                         const TClientDataSet* Estabelecimento, const TClientDataSet* Propriedade);
    // The variable's value, by its exact name; null for another name.
    QVariant Variavel(const QString& Nome) const;
    // Loads the template, lays the book out and hands it to the preview.
    TRelatorioPreparado Preparar() const;
    void Mostrar() const;

  private:
    TParamRelInventario FParametros;
    const TClientDataSet* FInventario = nullptr;
    const TClientDataSet* FResumo = nullptr;
    const TClientDataSet* FEstabelecimento = nullptr;
    const TClientDataSet* FPropriedade = nullptr;
};
