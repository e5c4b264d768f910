#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "U_CargaSQL.h"
#include "U_ClasseBasicaConexao.h"
#include "U_ClientDataSet.h"
#include "U_EstruturaTabela.h"
#include "U_InstrucaoParametrizada.h"
#include "U_TiposBasicos.h"
#include "U_TiposPersistencia.h"

class TClasseNegocio;
class EVorstalException;

// Frees a business object the way it was made: the child lists first, then the object.
struct TLiberarClasseNegocio {
    void operator()(TClasseNegocio* objeto) const;
};
template <class T>
using TNegocioPtr = std::unique_ptr<T, TLiberarClasseNegocio>;

// Class reference of business classes: the meta-object of a class with a Q_INVOKABLE
// constructor taking the connection (and the parent QObject, optional).
using TClasseObjeto = const QMetaObject*;

// Base of every business object: one row of one table. A subclass names its table
// (PegarNomeTabelaSQL) and declares one property per column, named like the column
// (Q_PROPERTY(QString cod_x MEMBER cod_x)); the structure and primary key come from the
// database dictionary, and the select, insert, update and delete statements are composed from
// the properties' current values with literals written by the connection's quoting functions.
//
// Property kinds: text QString; integers qint64 (or int); numbers double or Currency; dates and
// times TDateTime/TDate (or QDate/QDateTime); large texts QString.
//
// Creation is two-step, since the child lists are made by a virtual hook: construct, then
// CriarObjetosFilhos, which TClasseNegocio::Criar and Novo<T> do; Liberar (or the deleter of
// TNegocioPtr) runs DestruirObjetosFilhos before the object is deleted.
class TClasseNegocio : public TClasseBasicaConexao {
    Q_OBJECT
    Q_PROPERTY(QString CamposSetNULL MEMBER FCamposSetNULL)
    Q_PROPERTY(QString CamposBlob MEMBER FCamposBlob)
    Q_PROPERTY(QString CamposControladosPorMascara MEMBER FCamposControladosPorMascara)
    Q_PROPERTY(bool Persistente MEMBER FPersistente)
    Q_PROPERTY(bool FlgControlaTransacao MEMBER FFlgControlaTransacao)
    Q_PROPERTY(TClientDataSet* DataSetLido READ DataSetLido)
    Q_PROPERTY(TClientDataSet* DataSetEstruturaTabela READ DataSetEstruturaTabela)
    Q_PROPERTY(TClientDataSet* DataSetPK READ DataSetPK)
    Q_PROPERTY(TTipoOperacao TipoOperacao MEMBER FTipoOperacao)
    Q_PROPERTY(bool FlgIntegracao MEMBER FFlgIntegracao)
    Q_PROPERTY(bool FlgRegistroRejeitado MEMBER FFlgRegistroRejeitado)
    Q_PROPERTY(qint64 flg_status_reg MEMBER Fflg_status_reg)
    Q_PROPERTY(bool flgReprocessamentoLog MEMBER FflgReprocessamentoLog)
    Q_PROPERTY(bool IsLogIntegracao READ IsLogIntegracao WRITE SetIsLogIntegracao)
    Q_PROPERTY(qint64 log_id MEMBER Flog_id)
    Q_PROPERTY(qint64 log_linha_arquivo MEMBER Flog_linha_arquivo)
    Q_PROPERTY(QString log_msg READ log_msg WRITE Setlog_msg)
    Q_PROPERTY(TDateTime log_data MEMBER Flog_data)
    Q_PROPERTY(QString cnpj_licenca MEMBER Fcnpj_licenca)
    Q_PROPERTY(qint64 cod_usuario MEMBER Fcod_usuario)

  public:
    Q_INVOKABLE explicit TClasseNegocio(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
    ~TClasseNegocio() override;

    // --- Creation and release ---
    // Constructs an object of the class through its Q_INVOKABLE constructor and runs
    // CriarObjetosFilhos; nullptr when the class has no such constructor.
    static TClasseNegocio* Criar(TClasseObjeto Classe, TConexaoServidor* ConexaoServidor,
                                 QObject* parent = nullptr);
    static TNegocioPtr<TClasseNegocio> CriarPtr(TClasseObjeto Classe,
                                                TConexaoServidor* ConexaoServidor);
    template <class T, class... Args>
    static TNegocioPtr<T> Novo(Args&&... args) {
        TNegocioPtr<T> o(new T(std::forward<Args>(args)...));
        o->CriarObjetosFilhos();
        return o;
    }
    // The first invokable constructor of Classe whose parameter types are exactly Assinatura
    // (a literal, the types joined by ",": "TConexaoServidor*,QObject*"); -1 when it has none.
    static int IndiceConstrutor(TClasseObjeto Classe, const char* Assinatura);
    // An object of Classe built by its constructor Indice with Argumentos (pointers to the
    // arguments, in order); nullptr for Indice -1 or a refusal.
    static QObject* Construir(TClasseObjeto Classe, int Indice,
                              std::initializer_list<void*> Argumentos);
    // Runs DestruirObjetosFilhos (once); the deleter of TNegocioPtr calls it before deleting.
    void Liberar();

    // --- Published state ---
    QString CamposSetNULL() const { return FCamposSetNULL; }
    void SetCamposSetNULL(const QString& v) { FCamposSetNULL = v; }
    QString CamposBlob() const { return FCamposBlob; }
    void SetCamposBlob(const QString& v) { FCamposBlob = v; }
    QString CamposControladosPorMascara() const { return FCamposControladosPorMascara; }
    void SetCamposControladosPorMascara(const QString& v) { FCamposControladosPorMascara = v; }
    bool Persistente() const { return FPersistente; }
    void SetPersistente(bool v) { FPersistente = v; }
    bool FlgControlaTransacao() const { return FFlgControlaTransacao; }
    void SetFlgControlaTransacao(bool v) { FFlgControlaTransacao = v; }
    // With it, Incluir holds its own insert back and sends it with the first inserts of its
    // child rows, in one round trip (TListaFilhos::GravarFilhos): the insert still goes before
    // anything else the child rows write, and its failure is reported as when it went alone.
    // For an object whose children read nothing of it before they are written.
    bool InclusaoComFilhos() const { return FInclusaoComFilhos; }
    void SetInclusaoComFilhos(bool v) { FInclusaoComFilhos = v; }
    // The caller's transaction ends with the next Excluir: the caller commits right after it,
    // with nothing in between, so its COMMIT may go with the deletion's statements
    // (ExecutarInstrucoesFinais). Excluir's own transaction always ends so.
    void ConfirmarComExclusao() { FConfirmarComExclusao = true; }
    // The insert Incluir holds back, if any: taken by the list that sends it with its rows.
    bool InclusaoRetida() const { return !FInclusaoRetida.Vazia(); }
    TInstrucaoParametrizada TomarInclusaoRetida();
    // Sends the insert held back, alone, when there is one: raises what its failure raises.
    void EnviarInclusaoRetida();
    TClientDataSet* DataSetLido() const { return FDataSetLido; }
    // The dictionary rows of the loaded structure (its columns, its primary key); nullptr
    // until the structure is first loaded.
    TClientDataSet* DataSetEstruturaTabela() const;
    TClientDataSet* DataSetPK() const;
    TTipoOperacao TipoOperacao() const { return FTipoOperacao; }
    void SetTipoOperacao(TTipoOperacao v) { FTipoOperacao = v; }
    bool FlgIntegracao() const { return FFlgIntegracao; }
    void SetFlgIntegracao(bool v) { FFlgIntegracao = v; }
    // An import line refused by validation: Incluir returned without storing the row.
    bool FlgRegistroRejeitado() const { return FFlgRegistroRejeitado; }
    qint64 flg_status_reg() const { return Fflg_status_reg; }
    void Setflg_status_reg(qint64 v) { Fflg_status_reg = v; }
    bool flgReprocessamentoLog() const { return FflgReprocessamentoLog; }
    void SetflgReprocessamentoLog(bool v) { FflgReprocessamentoLog = v; }
    bool IsLogIntegracao() const { return FIsLogIntegracao; }
    // Also loads the structure when none is loaded yet.
    void SetIsLogIntegracao(bool v);
    qint64 log_id() const { return Flog_id; }
    void Setlog_id(qint64 v) { Flog_id = v; }
    qint64 log_linha_arquivo() const { return Flog_linha_arquivo; }
    void Setlog_linha_arquivo(qint64 v) { Flog_linha_arquivo = v; }
    // The refusal of the import line log_linha_arquivo: e translated for an insert, followed by
    // "---> Erro Importação Linha Nº " and the line number (and e's message, when the
    // translation does not hold it; with ComDetalhe also its detail), written to the day's
    // import error file. Returns the text, which the integration log carries.
    QString RegistrarRecusaImportacao(const EVorstalException& e, bool ComDetalhe);
    QString log_msg() const { return Flog_msg; }
    // Keeps the text whole; the log row fits it to its column when stored.
    void Setlog_msg(const QString& v);
    TDateTime log_data() const { return Flog_data; }
    void Setlog_data(const TDateTime& v) { Flog_data = v; }
    QString cnpj_licenca() const { return Fcnpj_licenca; }
    void Setcnpj_licenca(const QString& v) { Fcnpj_licenca = v; }
    qint64 cod_usuario() const { return Fcod_usuario; }
    void Setcod_usuario(qint64 v) { Fcod_usuario = v; }

    // --- Hooks and operations a subclass may override ---
    virtual bool CampoEhBlob(const QString& NomeCampo);
    // Loads the structure and key of the table in use (PegarNomeTabelaSQLLOG) when they are not
    // loaded for that name.
    virtual void CarregarEstruturaTabela();
    // The query whose fields make an empty edit buffer; as SQLDataSetVazio.
    virtual QString MontarSQLDataSet();
    // Delete statement by key; as MontarSQLExcluir.
    virtual QString MontarSQLExcluirPorChave();
    virtual void CriarObjetosFilhos() {}
    virtual void DestruirObjetosFilhos() {}
    virtual void DepoisDeGravar() {}
    virtual void AntesDeGravar() {}
    virtual void ManipularDadoAntesOperacao(TRecAtributo& RecAtt);
    // The table's name, e.g. "tab_fproduto"; empty in the base.
    virtual QString PegarNomeTabelaSQL() const { return QString(); }
    // "TLG_" + the table's name without its "tab_" prefix when IsLogIntegracao.
    virtual QString PegarNomeTabelaSQLLOG() const;
    virtual void SetarValorAtributo(const QString& NomeAtributo, const QVariant& Valor);
    virtual void ProcessarFilhos() {}
    virtual void DataSetToAtributoFixo(TClientDataSet* DataSet);
    // The next value of the table's sequence (SEQ_<table>), drawn by SQLProximoSequencial.
    virtual qint64 PegarProximoSequencial();
    // PegarProximoSequencial's query as a load opening `Resposta`, to go with other reads in
    // their round trip (TConexaoServidor::CarregarSQLs); ProximoSequencialDe then takes the value
    // the answer drew, raising as PegarProximoSequencial raises.
    TCargaSQL CargaSequencial(TClientDataSet& Resposta);
    qint64 ProximoSequencialDe(TClientDataSet& Resposta);
    virtual qint64 PreverProximoSequencial();
    virtual qint64 PegarProximoSequencialLog();
    virtual void Ler();
    virtual void EfetuarPreValidacao();
    virtual void EfetuarValidacao() {}
    virtual QString MontarSQLInclusao();
    virtual QString MontarSQLAlteracao();
    virtual QString MontarSQLExcluir();
    virtual QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet);
    virtual void Incluir();
    // The insert Incluir runs, prepared as Incluir prepares it (status, structure, checks and
    // AntesDeGravar) but not run, for a caller that sends the inserts of many objects in one
    // round trip. Raises what the checks raise, untranslated: such an object is then stored
    // through Incluir, which reports the refusal. Once the statement is stored, ConcluirInclusao
    // does what Incluir does after it (blobs, child rows, DepoisDeGravar).
    QString PrepararInclusao();
    void ConcluirInclusao();
    // Incluir in two halves for an object whose insert ends with its statement (nothing for
    // ConcluirInclusao to do), written with others inside the caller's transaction: the first
    // does what Incluir does before its statement and leaves the statement in `Instrucao`,
    // answering false for a row refused and logged as Incluir refuses it (nothing to write) and
    // raising what Incluir raises for the rest; the second, called while the failure of the
    // object's statement is being handled, raises what Incluir raises for it.
    bool PrepararInclusaoConjunta(TInstrucaoParametrizada& Instrucao);
    [[noreturn]] void RecusarInclusaoConjunta();
    virtual void Alterar();
    virtual void Excluir();
    virtual QString SQLListaCadastro();
    virtual QString SQLPesquisaPadrao();
    // The register list's query for a dataset; as SQLListaCadastro.
    virtual QString DataSetToSQLListaCadastro();
    virtual QString SQLLer();
    virtual QString SQLDataSetVazio();
    virtual void MontarDataSetCamposMascarados(TClientDataSet* DataSetMSK);
    virtual void LerUltimoRegistroMascara(const QString& MascaraParcial);
    virtual QString RetornarDescCampo(const QString& NomeCampo);
    virtual void FormatarCampoDataSet(TField* Campo);
    virtual void FormatarDescricaoDataSet(TClientDataSet* DataSet);
    virtual void FormatarDataSet(TClientDataSet* DataSet);
    virtual void AcertaValorDefault(TField* Campo);

    // --- Properties by name ---
    bool AtributoExiste(const QString& NomeAtributo) const;
    // Integer property: qint64; text: QString; double and Currency: Currency rounded to four
    // places; TDateTime, QDate and QDateTime: QDateTime at the second (null for the empty date);
    // other kinds: the value. A missing property logs an alert and gives a null QVariant.
    QVariant RetornaValorAtributo(const QString& NomeAtributo);
    void DataSetToAtributo(TClientDataSet* DataSet);
    void AtributoToDataSet(TClientDataSet* DataSet);

    // --- Integration-log variants ---
    void IncluirLog();
    void AlterarLog();
    void ExcluirLog();
    void IncluirReprocessamento();

    // --- Structure and datasets ---
    // Key columns in key order, each followed by ";" (plus "IDLOG;" for the log mirror).
    QString RetornaListaCamposPK();
    void CarregarDataSetVazio(TClientDataSet* DataSet);
    void MontarEstruturaDataSetMSK(TClientDataSet* DataSetMSK);
    // Writes the large-text columns listed in CamposBlob in pieces (after inserts and updates).
    void GravarCamposBlob();
    // Copies every row of DataSetClone into DataSetObjFilho as a new child row.
    void ImportarDadosObjFilho(TClientDataSet* DataSetObjFilho, TClientDataSet* DataSetClone);

    // --- Conversions ---
    // "ToSring": to string; the name is kept as the rest of the system spells it.
    static QString TipoAtributoToSring(TTipoAtributo Tipo);
    static TTipoAtributo StringToTipoAtributo(const QString& Valor);
    static TFieldType TipoAtributoToFieldType(TTipoAtributo Tipo);
    static TTipoAtributo FieldTypeToTipoAtributo(TFieldType Tipo);
    static QString TipoOperacaoToString(TTipoOperacao TipoOperacao);
    static QString TipoOperacaoToDescricao(TTipoOperacao TipoOperacao);
    static TTipoOperacao StringToTipoOperacao(const QString& Valor);

  protected:
    // The query PegarProximoSequencial runs: its first column is the value drawn. A subclass
    // may ask more of the server in the same query and read the answer in ProximoSequencialLido,
    // which sees the row once a value was drawn.
    virtual QString SQLProximoSequencial();
    // The same query with its values apart (its Literal is SQLProximoSequencial()), as
    // PegarProximoSequencial sends it; here the literal text alone, which goes as it is.
    virtual TInstrucaoParametrizada InstrucaoProximoSequencial() {
        return {SQLProximoSequencial(), {}, {}};
    }
    virtual void ProximoSequencialLido(TClientDataSet& /*Resposta*/) {}
    // Ler with the row's query (SQLLer, opening its dataset) run by Consultar, which may send
    // it together with other queries (TConexaoServidor::CarregarSQLs).
    void LerCom(const std::function<void(const TCargaSQL& Linha)>& Consultar);
    // Frees the loaded structure so that the next statement reloads it.
    void LiberarEstrutura();
    // Common start of the integration-log variants: marks the kind of write, waits for the
    // connection in import mode and drops the loaded structure (the table in use changes).
    void PrepararVarianteLog(bool logIntegracao, bool reprocessamento);
    // The loaded structure (CarregarEstruturaTabela first).
    const TEstruturaTabela& Estrutura() const { return FEstrutura; }
    // True while Incluir writes the child rows of an insert whose own transaction commits right
    // after them: a ProcessarFilhos that writes nothing after its lists, and whose object writes
    // nothing in DepoisDeGravar, may let the last list that writes carry the COMMIT
    // (TListaFilhos::GravarFilhos with Confirmar).
    bool ConfirmacaoNosFilhos() const { return FConfirmacaoNosFilhos; }
    // While the connection is down (imports): retries AbrirConexao, pausing 5 s after each
    // attempt (through the event loop); with ComPausa false a successful attempt does not pause.
    void AguardarConexao(bool ComPausa);
    // Statements of a deletion that go to the server with the object's own delete, before it,
    // in one round trip (ProcessarFilhos leaves here what it would run itself): a failed one
    // raises as if run alone, and leaves none of them done. Emptied by each Excluir.
    std::vector<TInstrucaoParametrizada> FInstrucoesAntesExclusao;

    QString FCamposSetNULL;
    QString FCamposBlob;
    QString FCamposControladosPorMascara;
    bool FPersistente = false;
    bool FFlgControlaTransacao = false;
    TClientDataSet* FDataSetLido = nullptr;
    TClientDataSet* FDataSetEstruturaTabela = nullptr;
    TClientDataSet* FDataSetPK = nullptr;
    TTipoOperacao FTipoOperacao = toInclusao;
    bool FFlgIntegracao = false;
    bool FFlgRegistroRejeitado = false;
    qint64 Fflg_status_reg = 0;
    bool FflgReprocessamentoLog = false;
    bool FIsLogIntegracao = false;
    qint64 Flog_id = 0;
    qint64 Flog_linha_arquivo = 0;
    QString Flog_msg;
    TDateTime Flog_data;
    QString Fcnpj_licenca;
    qint64 Fcod_usuario = 0;

  private:
    void IniciarInclusao();
    QString SQLInclusaoValidada();
    // Incluir's answer to the failure being handled: translated and raised, or, for a refused
    // import line, logged and kept.
    void RecusarInclusao();
    enum class TModoSQL { Ler, Alteracao, Exclusao };
    struct TValorSQL;
    struct TPartesSQL;
    void MontarChaveEAtribuicoes(TModoSQL Modo, TPartesSQL& Condicao, TPartesSQL& Atribuicoes);
    void AnexarChaveOuAtribuicao(const TRecAtributo& Rec, TModoSQL Modo, TPartesSQL& Condicao,
                                 TPartesSQL& Atribuicoes);
    void AnexarInclusao(const TRecAtributo& Rec, TPartesSQL& Colunas, TPartesSQL& Valores);
    // The column's value for a statement; nothing when the column stays out of it.
    std::optional<TValorSQL> ValorSQL(const TRecAtributo& Rec, bool Chave, bool Inclusao);
    // Keeps the statement Inicio + Partes + Fim both ways (FInstrucao); returns its literal text.
    QString Registrar(const QString& Inicio, const TPartesSQL& Partes, const QString& Fim);
    // Runs a statement the Montar... methods returned: with its values bound when it is the one
    // the base wrote last, as text otherwise.
    int ExecutarInstrucao(const QString& sql);
    // ExecutarInstrucao of the delete `sql` after FInstrucoesAntesExclusao, all sent together.
    void ExecutarExclusao(const QString& sql);
    QVariant LerPropriedade(const TPropriedadeMapeada& p) const;
    // For a row of the log mirror, the values its columns cannot hold, by column, as the row
    // writes them instead: a text cut to its column, ending with "…"; a number with more whole
    // digits than its column, empty; and the message, naming the columns so changed and cut to
    // its own column (LOG_MSG). A refused record thus always reaches the integration log.
    QHash<QString, QVariant> AjustesAoLog();
    void AlertaAtributoInexistente(const QString& NomeAtributo);
    void RollBack();
    void Commit();
    QString TextoImportacao(const QString& T, const EVorstalException& e, bool ComDetalhe) const;

    TEstruturaTabela FEstrutura;
    // The structure came from the one worked out for the class: the dictionary rows are copied
    // into the two datasets when first asked for.
    bool FDicionarioPendente = false;
    void CopiarDicionario();
    void LerDicionario(const QString& Tabela);
    // The last insert, update or delete the base wrote, with its values apart.
    TInstrucaoParametrizada FInstrucao;
    bool FInclusaoComFilhos = false;
    // ConfirmarComExclusao, until Excluir takes it; whether the deletion under way ends the
    // transaction.
    bool FConfirmarComExclusao = false;
    bool FExclusaoFinal = false;
    TInstrucaoParametrizada FInclusaoRetida;
    bool FConfirmacaoNosFilhos = false;
    bool FLiberado = false;
    bool FEmReprocessamento = false;
};
