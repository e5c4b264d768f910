#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "U_ClasseBasicaConexao.h"
#include "U_ClasseNegocio.h"

class TClientDataSet;
class TInventario;

// The adjusted-inventory generator: for one establishment that is a store of the ERP, the ERP's
// procedure estoq_inventario values the store's stock at a target total and leaves the rows in
// the ERP table estoque_inventario (tagged with the user code 'XXX'); the generator previews
// them, replaces the stored inventory of the date and reason with them, moves the rounding
// difference onto the item of largest value so that the stored total equals the target, and
// exports the stored inventory as a ";"-separated file.
//
// Generating writes nothing of the program's own: the old inventory is replaced only when the
// preview is stored, in one transaction with the new rows and the adjustment.
class TImportaInventarioAjustado : public TClasseBasicaConexao {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QDate dta_inventario MEMBER dta_inventario)
    Q_PROPERTY(QString flg_motivo_inventario MEMBER flg_motivo_inventario)
    Q_PROPERTY(double vlr_inventario_ajustado MEMBER vlr_inventario_ajustado)
    Q_PROPERTY(qint64 lj_codig MEMBER lj_codig)
    Q_PROPERTY(qint64 lj_associacao MEMBER lj_associacao)

  public:
    Q_INVOKABLE explicit TImportaInventarioAjustado(TConexaoServidor* ConexaoServidor,
                                                    QObject* parent = nullptr);
    ~TImportaInventarioAjustado() override;

    // The rows the generation will store (preview); owned.
    TClientDataSet* DataSetControle() const { return FDataSetControle.get(); }
    // Total item value of the preview; after the adjustment, the stored total.
    double vlr_total_inventario() const { return Fvlr_total_inventario; }

    // Whether the ERP's objects (its store table) exist in this database.
    bool ObjetosERPExistem();
    // Reason, taxpayer, establishment, date, target, association and store; EVorstalException.
    void ValidarParametros();
    // Checks the parameters, has the ERP procedure value the inventory (committed), opens the
    // preview and totals it.
    void ImportarInventarioAjustado();
    // Stores the preview in place of the stored inventory of the date and reason and adjusts
    // the largest item, all in one transaction. Refused (EVorstalAlert naming the codes, nothing
    // stored) when a product or unit of the preview is not registered for the taxpayer.
    void IncluirInventarioLedravon();
    double PegarTotalInventario();
    // Display formats of the inventory columns on the preview.
    void FormatarCamposDataSetControle();
    // Moves target − total onto the stored item of largest value (ties: the lowest product
    // code) and recomputes its unit value; nothing when the difference is 0.
    void AjustarDiferencaMaiorItem();
    // Opens the stored inventory (SQLInventarioLedravon) into DataSet and writes it to the file
    // "Inventario_" + establishment + YYYYMM + ".txt" in Pasta (empty: the current folder);
    // the file's full path.
    QString ExportarInventario(const QString& Pasta);
    // The export file's name for the object's establishment and date.
    QString NomeArquivoExportacao() const;

    // --- Statements ---
    QString SQLInventarioTarquelo();
    QString SQLExcluirInventario();
    QString SQLTotalInventario();
    QString SQLInventarioLedravon();
    // Products (cod_ftipo_ativ_item 0) and units of the preview that the taxpayer has not
    // registered: columns tipo ("Produto" or "Unidade") and codigo.
    QString SQLCadastrosAusentes();

    // The establishments of the taxpayer that are stores of the ERP (typed search; with "%" the
    // text is the pattern), with the store's association and code.
    static QString SQLComboEstabelecimento(const QString& contribuinte, const QString& valor);
    // The same for exactly one establishment code.
    static QString SQLComboEstabelecimentoChave(const QString& contribuinte, const QString& valor);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QDate dta_inventario;
    QString flg_motivo_inventario;
    double vlr_inventario_ajustado = 0;
    qint64 lj_codig = 0;
    qint64 lj_associacao = 0;
    // The tenant of the stored rows.
    QString cnpj_licenca;

  private:
    void ExecutarProcedureInventario();
    // " where " the stored inventory's taxpayer, establishment, date and reason.
    QString CondicaoInventario() const;
    // Names the codes of the preview not registered for the taxpayer; empty when all are.
    QString CadastrosAusentes();

    std::unique_ptr<TClientDataSet> FDataSetControle;
    TNegocioPtr<TInventario> FInventario;
    double Fvlr_total_inventario = 0;
};
