#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_ListaFilhos.h"

class TConexaoServidor;

// An inventory position (tab_finventario): one product of one establishment of a taxpayer on an
// inventory date, for one inventory reason ("01" to "05") and one ownership situation ("0" own
// goods in own power, "1" own goods with a third party, "2" a third party's goods in own power).
// It feeds block H of the EFD ICMS/IPI and the inventory book. Its writes are allowed only while
// the fiscal book of the period of dt_inv is open. The ICMS complement rows
// (TInventarioComplemento) are written with it and deleted before it. Quantities and the unit
// value are stored with six decimals, the item value with two.
class TInventario : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fproduto MEMBER cod_fproduto)
    Q_PROPERTY(qint64 cod_ftipo_ativ_item MEMBER cod_ftipo_ativ_item)
    Q_PROPERTY(QDate dt_inv MEMBER dt_inv)
    Q_PROPERTY(QString und_inv MEMBER und_inv)
    Q_PROPERTY(double qtd_und_inv MEMBER qtd_und_inv)
    Q_PROPERTY(double qtd_inv MEMBER qtd_inv)
    Q_PROPERTY(double vl_und MEMBER vl_und)
    Q_PROPERTY(double vl_item MEMBER vl_item)
    Q_PROPERTY(QString ind_prop MEMBER ind_prop)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString num_ie_participante MEMBER num_ie_participante)
    Q_PROPERTY(QString txt_compl MEMBER txt_compl)
    Q_PROPERTY(QString cod_cta MEMBER cod_cta)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString mot_inv MEMBER mot_inv)
    Q_PROPERTY(TListaFilhos* ListaComplemento READ ListaComplemento)

  public:
    Q_INVOKABLE explicit TInventario(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TInventario() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_finventario"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // Reads the row, then the bookkeeping period of its taxpayer, establishment and date.
    void Ler() override;
    // Deleting: the complement rows first; otherwise they are written (refused below the
    // list's minimum).
    void ProcessarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Taxpayer, establishment, product, date, open fiscal period, ownership, reason, quantity
    // per package above 0, participant of a third-party position, source system.
    void EfetuarPreValidacao() override;
    // The insert the integration import collects from the dataset's current row.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The object's taxpayer's positions within its tenant, with the product's description.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    // The latest inventory date of the object's taxpayer within its tenant; the server's date
    // when there is none or the query fails.
    QDate PegarDatadoUltimoInventario();

    TListaFilhos* ListaComplemento() const { return FListaComplemento; }

    // Caption and display format of an inventory column (any case), for every inventory
    // dataset.
    static QString DescricaoCampo(const QString& NomeCampo);
    static QString FormatoCampo(const QString& NomeCampo);

    // --- Lookups of one establishment's stored inventories (chave_combo "dd/mm/yyyy >> mm",
    // desc_combo with the reason's description and the count of positions), newest first;
    // limited to the logged tenant. `valor` does not restrict them. ---
    // Dated from 18 months before dtaPeriodo up to it.
    static QString SQLComboInventario(const QString& contribuinte, const QString& Estabelecimento,
                                      const QDate& dtaPeriodo, const QString& valor,
                                      TConexaoServidor* Conexao);
    // The same, reason "01" only.
    static QString SQLComboInventario01(const QString& contribuinte, const QString& Estabelecimento,
                                        const QDate& dtaPeriodo, const QString& valor,
                                        TConexaoServidor* Conexao);
    // The same, reasons "02" and "04" only.
    static QString SQLComboInventario0204(const QString& contribuinte,
                                          const QString& Estabelecimento, const QDate& dtaPeriodo,
                                          const QString& valor, TConexaoServidor* Conexao);
    // Dated within the month of dtaPeriodo; of one reason when Motivo ("1" or "01") is given.
    static QString SQLComboInventario2(const QString& contribuinte, const QString& Estabelecimento,
                                       const QDate& dtaPeriodo, const QString& valor,
                                       const QString& Motivo, TConexaoServidor* Conexao);
    // Every item activity type.
    static QString SQLComboTiposProduto(const QString& valor);

    // --- The inventory book's queries: one establishment's inventory of dtPeriodo, optionally
    // of one reason ("1" to "5" or "01" to "05") and one activity type (an integer code; any
    // other text raises EVorstalAlert). PIS and COFINS come from the taxpayer's rates in force
    // at dtPeriodo (0 without one). ---
    // The positions, by NCM.
    static QString SQLInventarioRelatorio(const QString& contribuinte,
                                          const QString& estabelecimento,
                                          const QString& motivoinventario,
                                          const QString& tipoproduto, const QDate& dtPeriodo,
                                          TConexaoServidor* Conexao);
    // Sums by activity type.
    static QString SQLInventarioRelatorioResumo(const QString& contribuinte,
                                                const QString& estabelecimento,
                                                const QString& motivoinventario,
                                                const QString& tipoproduto, const QDate& dtPeriodo,
                                                TConexaoServidor* Conexao);
    // Sums by ownership.
    static QString SQLInventarioRelatorioPropriedade(const QString& contribuinte,
                                                     const QString& estabelecimento,
                                                     const QString& motivoinventario,
                                                     const QString& tipoproduto,
                                                     const QDate& dtPeriodo,
                                                     TConexaoServidor* Conexao);
    // A reason as its quoted two-digit code ("1" gives '01').
    static QString MotivoSQL(const QString& Motivo);

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fproduto;
    qint64 cod_ftipo_ativ_item = 0;
    QDate dt_inv;
    QString und_inv;
    double qtd_und_inv = 0;
    double qtd_inv = 0;
    double vl_und = 0;
    double vl_item = 0;
    QString ind_prop;
    QString cod_fparticipante;
    QString num_ie_participante;
    QString txt_compl;
    QString cod_cta;
    QString cod_fsistema;
    QString mot_inv;

  private:
    // Whether the fiscal book of the row's period may be written: the period loaded anew for
    // each row, or, while importing (FlgIntegracao), asked once per taxpayer, establishment
    // and month.
    bool FiscalAberto();

    TListaFilhos* FListaComplemento = nullptr;
    QHash<QString, bool> FPeriodosFiscais;
};
