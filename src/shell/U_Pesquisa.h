#pragma once

#include <QPointer>
#include <QString>

#include "U_ClasseNegocio.h"
#include "U_PesquisaTipos.h"

class TListaFilhos;
struct TCampoPesquisa;

// Class reference of the business class a saved filter searches.
using TClasseObjetoReferencia = TClasseObjeto;

// A saved filter of a register window's list (tab_pesquisa), kept per tenant (cnpj_licenca),
// user (cod_usuario) and window (chv_pesquisa, the window's component name), numbered from
// SEQ_PESQUISA. Its criteria and orderings are child lists, written and deleted with it.
//
// The filter searches the rows of its reference object, the window's business object (not
// owned; forgotten when that object is freed): setting it rebuilds the list of filterable
// columns, those of the object's SQLPesquisaPadrao that have a caption of their own. The fixed
// lists of conjunctions, comparisons and directions are built with the object. RetornarSQLPesquisa
// turns a stored filter into the query the window opens.
class TPesquisa : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString chv_pesquisa MEMBER chv_pesquisa)
    Q_PROPERTY(qint64 num_pesquisa MEMBER num_pesquisa)
    Q_PROPERTY(QString des_pesquisa MEMBER des_pesquisa)

  public:
    Q_INVOKABLE explicit TPesquisa(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TPesquisa() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_pesquisa"); }

    // --- Reference object and in-memory lists ---
    TClasseObjetoReferencia ClasseObjetoReferencia() const { return FClasseObjetoReferencia; }
    void SetClasseObjetoReferencia(TClasseObjetoReferencia Valor) {
        FClasseObjetoReferencia = Valor;
    }
    TClasseNegocio* ObjetoReferencia() const { return FObjetoReferencia.data(); }
    // Keeps the object and rebuilds the lists (the filterable columns from its
    // SQLPesquisaPadrao opened without rows). nullptr empties the column list.
    void SetObjetoReferencia(TClasseNegocio* Valor);
    // The window recreated its business object: the filter searches the new one. An object of
    // the same class keeps the lists (its columns are the same); another class rebuilds them.
    void TrocarObjetoReferencia(TClasseNegocio* Valor);
    TListaFilhos* ListaPesquisaCriterio() const { return FListaPesquisaCriterio; }
    TListaFilhos* ListaPesquisaOrdem() const { return FListaPesquisaOrdem; }
    // CODIGO (1), DESCRICAO (15): "1" AND, "2" OR.
    TClientDataSet* DataSetOperadorlogico() const { return FDataSetOperadorLogico; }
    // CODIGO (2), DESCRICAO (25): the twelve comparisons.
    TClientDataSet* DataSetOperadorRelacional() const { return FDataSetOperadorRelacional; }
    // CODIGO (1), DESCRICAO (15): "0" ascending, "1" descending.
    TClientDataSet* DataSetOrdemConsulta() const { return FDataSetOrdemConsulta; }
    // NOM_CAMPO (45), FLG_TIPO_CAMPO (10), TAM_CAMPO, DES_CAMPO (50), MSK_CAMPO (30).
    TClientDataSet* DatasetCampo() const { return FDatasetCampo; }
    TOperadorLogico OperadorLogico() const { return FOperadorLogico; }
    void SetOperadorLogico(TOperadorLogico v) { FOperadorLogico = v; }
    TOperadorRelacional OperadorRelacional() const { return FOperadorRelacional; }
    void SetOperadorRelacional(TOperadorRelacional v) { FOperadorRelacional = v; }
    TOrdemConsulta OrdemConsulta() const { return FOrdemConsulta; }
    void SetOrdemConsulta(TOrdemConsulta v) { FOrdemConsulta = v; }

    // --- Queries ---
    // The query of the stored filter (tenant, user, caller key, number) over the reference
    // object: the rows of its SQLListaCadastro whose keys are those of the rows of its
    // SQLPesquisaPadrao that pass the criteria, in the filter's order. The reference object's own
    // values (taxpayer, tenant) must be set before: both queries are embedded as they are now.
    // Raises EVorstalAlert "O Campo de deve ser informado!" for a criterion or ordering column
    // outside the filterable columns, and "Valor inválido para o campo <caption>." for a value of
    // the wrong form; EVorstalError without a reference object.
    QString RetornarSQLPesquisa(const QString& p_cnpj_licenca, qint64 p_cod_usuario,
                                const QString& p_chv_pesquisa, qint64 p_num_pesquisa);
    // The filters of this object's tenant, user and caller key for the filter combo
    // (CHAVE_COMBO "tenant.user.key.number", DESC_COMBO the description), with the owner's and
    // the tenant's names.
    QString SQLComboPesquisaPadrao();
    // The same rows without the two combo columns: the list of the filter window.
    QString SQLListaCadastro() override;
    // The column's type code in the filterable-column list; "STR" when it is not listed.
    QString PegarTipoAtributoCriterio(const QString& NomeCampo);
    // The filterable column of that name (case-insensitive); false when it is not listed.
    bool LocalizarCampo(const QString& NomeCampo, TCampoPesquisa& Campo);
    // A select-list item showing the description of a code column from one of the lists
    // ("CASE key WHEN 'k' THEN 'd' ... ELSE key END AS result,"); with no rows to offer, the
    // default ("'default' AS result, ") or the key itself. Texts pass through the connection's
    // quoting.
    QString SQLLookupCase(const QString& sqlAlias, const QString& sqlCampoChave,
                          const QString& sqlCampoResultado, const QString& sqlDefaultResultado,
                          const QString& dtsCampoChave, const QString& dtsCampoResultado,
                          TClientDataSet* dtsDataset);
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The base's checks, then the table name and the description.
    void EfetuarPreValidacao() override;
    // Inclusion and alteration write both child lists; deletion deletes them.
    void ProcessarFilhos() override;
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Conversions of the type tables ---
    static TOperadorLogico StringToOperadorLogico(const QString& Valor);
    static QString OperadorLogicoToString(TOperadorLogico Valor);
    static QString OperadorLogicoToDescricao(TOperadorLogico Valor);
    static QString OperadorLogicoToSQL(TOperadorLogico Valor);
    static TOperadorRelacional StringToOperadorRelacional(const QString& Valor);
    static QString OperadorRelacionalToString(TOperadorRelacional Valor);
    static QString OperadorRelacionaltoDescricao(TOperadorRelacional Valor);
    // The comparison after the compared expression, the values being SQL expressions already
    // (literals written by the quoting functions): " = v1", " between v1 and v2 ",
    // " like v1 escape '' ", " IS NULL"...
    static QString OperadorRelacionaltoSQL(TOperadorRelacional Valor, const QString& Valor1,
                                           const QString& Valor2);
    static TOrdemConsulta FlgToOrdemConsulta(const QString& Valor);
    static QString OrdemConsultaToFlg(TOrdemConsulta Valor);
    static QString OrdemConsultatoDescricao(TOrdemConsulta Valor);
    static QString OrdemConsultatoSQL(TOrdemConsulta Valor);

    // --- The register window's list (U_PesquisaLista.cpp) ---
    // True when the tenant's user has that saved filter of that window.
    static bool FiltroExiste(TConexaoServidor* ConexaoServidor, const QString& licenca,
                             qint64 usuario, const QString& chamador, qint64 numero);
    // The list's rows as the derived table "lista_aux", for a condition or an order to follow.
    static QString SQLListaAuxiliar(const QString& sqlLista);
    // The list with no row (a filter key that is not the window's).
    static QString SQLListaVazia(const QString& sqlLista);
    // The rows whose date column `campo` falls in month `mes` (two digits) of year `ano`.
    static QString SQLFiltroPeriodo(const QString& sql, const QString& campo, const QString& mes,
                                    const QString& ano);

    QString chv_pesquisa;
    qint64 num_pesquisa = 0;
    QString des_pesquisa;

  private:
    void MontarListasFixas();
    void MontarListaCampos();
    // The condition of the stored criteria, " Where ..." or empty.
    QString MontarWhere(const QString& condicaoChave);
    // The ordering columns (canonical names) and directions, read in their order.
    void LerOrdens(const QString& condicaoChave, QStringList& campos, QStringList& direcoes);
    QString SelectListaPesquisa(bool ComCombo);

    TClasseObjetoReferencia FClasseObjetoReferencia = nullptr;
    QPointer<TClasseNegocio> FObjetoReferencia;
    // The class whose columns the column list holds.
    const QMetaObject* FClasseCampos = nullptr;
    TListaFilhos* FListaPesquisaCriterio = nullptr;
    TListaFilhos* FListaPesquisaOrdem = nullptr;
    TClientDataSet* FDataSetOperadorLogico = nullptr;
    TClientDataSet* FDataSetOperadorRelacional = nullptr;
    TClientDataSet* FDataSetOrdemConsulta = nullptr;
    TClientDataSet* FDatasetCampo = nullptr;
    TOperadorLogico FOperadorLogico = olAnd;
    TOperadorRelacional FOperadorRelacional = orIgual;
    TOrdemConsulta FOrdemConsulta = ocAsc;
    // The clauses of the last query.
    QString FSQLWhere;
    QString FSQLOrderBy;
};
