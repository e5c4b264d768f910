#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <utility>
#include <vector>

#include "U_ClasseBasica.h"
#include "U_ClasseNegocio.h"
#include "U_FuncoesBasicas.h"
#include "U_TiposBasicos.h"

class TClientDataSet;
class TConexaoServidor;
class TEstatisticasCarga;
class TMemoriaEscrita;
class TField;
class TInclusaoPorCopia;
struct TGrupoGravacao;
class TZQConector;

// Kind of a field of a record layout; the three-letter code is what the definitions store.
enum TTipoCampoLayout {
    tclInteger,      // "INT"
    tclString,       // "STR"
    tclCurrency,     // "CUR"
    tclDouble,       // "DBL"
    tclDate,         // "DAT"
    tclValorFixo,    // "FIX": written from its default
    tclCampoDataSet  // "CPO": a row column only, never read from nor written to a line
};

// Side a value is filled on: "D" on the right, "E" on the left.
enum TTipoOrientacaoPreenchimento { opDireita, opEsquerda };

// One record type of a text file: an ordered table of field definitions and a row dataset with
// one column per field. It parses a line into a row (delimited by a one-character separator, or
// fixed-width by positions), stores the row through the business class of the record, formats
// a row of any dataset back into a line and writes the table as documentation or as a table
// script.
//
// Numbers follow the fixed Brazilian form whatever the machine's locale: decimal comma, no
// thousands separator; dates dd/mm/yyyy.
//
// Creation is two-step, since the fields are declared by a virtual hook: a subclass's
// constructor only keeps its arguments, and Criar<T>() runs DepoisDeConstruir afterwards.
//
// Storing without batches groups lines into transactions. The inserts the business class
// builds for the lines of a group go to the server a few hundred at a time, in one round trip
// (runs of single-row inserts joined into one); a class that hands its row's values over
// (TInclusaoPorCopia) has the lines of a group written in bulk copies of 1,000 lines instead,
// each sent without waiting for its answer, which is read before the group's next use of the
// server (the server stores one copy while the next lines are read). When the server refuses
// such a send, it is
// undone and its lines run again one by one, each under its own savepoint, so that a failing
// line is rolled back and logged alone, never undoing another line. The group is committed every
// LinhasPorTransacao lines (5,000 unless set; every commit and savepoint costs round trips that
// weigh more than the lines themselves on a busy server), after MilissegundosPorTransacao when set,
// by ConfirmarGravacao and when the layout is destroyed (a layout that overrides TratarErro calls
// ConfirmarGravacao itself: a replay run by the destructor no longer reaches the override).
// LinhasGravadas counts the lines committed: only those may be reported as stored.
//
// The layouts of the record types of one file share one group (CompartilharGrupo): one
// transaction for all of them, its limits counted over all their lines, the lines reaching the
// server in the order they were read (a layout's unsent lines go before another layout's line),
// and the lines of a transaction the server lost stored again in that order.
class TLayoutBase : public TClasseBasica {
    Q_OBJECT
  public:
    explicit TLayoutBase(QObject* parent = nullptr);
    // Flushes what batch mode left (when asked to) and commits the open group; a failure is
    // logged, never raised.
    ~TLayoutBase() override;

    // Constructs the layout and runs the after-construction step.
    template <class T, class... Args>
    static std::unique_ptr<T> Criar(Args&&... args) {
        std::unique_ptr<T> l(new T(std::forward<Args>(args)...));
        l->DepoisDeConstruir();
        return l;
    }

    // ---- Conversions ----
    static TTipoCampoLayout StringToTipoCampoLayout(const QString& Valor);
    static QString TipoCampoLayoutToString(TTipoCampoLayout Tipo);
    static TFieldType TipoCampoLayoutToFieldType(TTipoCampoLayout Tipo);
    static QString StringToTipoSQL(const QString& Valor);
    // "ToSring"/"SringTo": to/from string; the names are kept as the system spells them.
    static QString TipoOrientacaoPreenchimentoToSring(TTipoOrientacaoPreenchimento Tipo);
    static TTipoOrientacaoPreenchimento SringToTipoOrientacaoPreenchimento(const QString& Valor);

    // ---- Settings (set after construction, before the first line) ----
    Tstr1 TipoSeparadorCampos() const { return FTipoSeparadorCampos; }
    void SetTipoSeparadorCampos(const Tstr1& v) { FTipoSeparadorCampos = v.left(1); }
    Tstr1 TipoInicializadorLinha() const { return FTipoInicializadorLinha; }
    void SetTipoInicializadorLinha(const Tstr1& v) { FTipoInicializadorLinha = v.left(1); }
    Tstr1 TipoFinalizadorLinha() const { return FTipoFinalizadorLinha; }
    void SetTipoFinalizadorLinha(const Tstr1& v) { FTipoFinalizadorLinha = v.left(1); }
    QString Versao() const { return FVersao; }
    void SetVersao(const QString& v) { FVersao = v; }
    TClasseObjeto ClasseObjeto() const { return FClasseObjeto; }
    void SetClasseObjeto(TClasseObjeto v) { FClasseObjeto = v; }
    // The business object that stores a row of the class on the connection: a child class
    // (a document's item or complement) stands alone, without its parent object, since the
    // row carries the parent's key. Null when the class cannot be created.
    static TNegocioPtr<TClasseNegocio> CriarObjetoNegocio(TClasseObjeto Classe,
                                                          TConexaoServidor* Conexao);
    TZQConector* ZQConector() const { return FZQConector; }
    void SetZQConector(TZQConector* v) { FZQConector = v; }
    bool GravarLote() const { return FGravarLote; }
    void SetGravarLote(bool v) { FGravarLote = v; }
    int LinhasPorLote() const { return FLinhasPorLote; }
    void SetLinhasPorLote(int v) { FLinhasPorLote = v; }
    bool GravarResiduoInsercao() const { return FGravarResiduoInsercao; }
    void SetGravarResiduoInsercao(bool v) { FGravarResiduoInsercao = v; }
    // Lines per transaction without batches (5,000 unless set; at least 1), over the group.
    int LinhasPorTransacao() const;
    void SetLinhasPorTransacao(int v);
    // Longest time a transaction stays open once it holds a line, checked as lines come; 0 (the
    // default) sets no limit.
    int MilissegundosPorTransacao() const;
    void SetMilissegundosPorTransacao(int v);
    // From now on this layout stores its lines in Outro's group (and leaves its own, which
    // must hold no line): both share one transaction. Set before the first line.
    void CompartilharGrupo(TLayoutBase& Outro);
    // Keeps the server's statistics of the layout's table in step as the group's lines fill it
    // (TEstatisticasCarga), for a table that later lines of the same load point at (documents
    // before their items, participants and products before the documents): the key checks of
    // those lines are then planned on the table's real size. Off unless set.
    bool AcompanharEstatisticas() const { return FAcompanharEstatisticas; }
    void SetAcompanharEstatisticas(bool v) { FAcompanharEstatisticas = v; }
    // No later line of the load points at this layout's rows: its lines kept for the bulk copy
    // may wait while the lines of the other layouts of the group are sent ahead of them, so
    // that a document and its items do not cost a round trip each (the waiting lines go after
    // every line read before them). Off unless set.
    bool CopiaPodeAguardar() const { return FCopiaPodeAguardar; }
    void SetCopiaPodeAguardar(bool v) { FCopiaPodeAguardar = v; }
    QString cnpj_licenca() const { return fcnpj_licenca; }
    void Setcnpj_licenca(const QString& v) { fcnpj_licenca = v; }
    TDateTime DataFimMesCompetencia() const { return FDataFimMesCompetencia; }
    void SetDataFimMesCompetencia(const TDateTime& v) { FDataFimMesCompetencia = v; }
    int ChaveEscrita() const { return FChaveEscrita; }
    void SetChaveEscrita(int v) { FChaveEscrita = v; }
    QString NomeClasse() const { return FNomeClasse; }
    QStringList& ListaSQL() { return FListaSQL; }

    // The parsed rows (not the definitions).
    TClientDataSet* DataSetLayOut() const { return FDataSetDados.get(); }
    // The field definitions, ordered by IDX.
    TClientDataSet* DataSetDefinicoes() const { return FDataSetLayOut.get(); }
    // Lines whose storage is committed.
    qint64 LinhasGravadas() const { return FLinhasGravadas; }
    // The lines refused into the integration log (or the day's log) since NovaExecucao.
    qint64 LinhasRecusadas() const { return FLinhasRecusadas; }
    // The refusal of a text of the last line read longer than its field (empty when all fit),
    // for a reader that keeps the rows and stores them later.
    const QString& ForaDoCampo() const { return FForaDoCampo; }
    // The failure of a group of lines lost with the server's session before its commit: none of
    // its lines is stored (the file driver stores them again when it retries the line).
    static QString MensagemGrupoPerdido();
    // A new run of the file starts: what the layout kept of the last one is forgotten. The
    // business objects of a run's stored lines share the answers of the period guard (a closed
    // period is asked once per taxpayer, establishment and date, not once per line), so that
    // a period closed meanwhile is seen by the next run. Overrides call the inherited one.
    virtual void NovaExecucao();

    // ---- Operations ----
    // The values of a delimited line: cut at the separator only. A line ending in the separator
    // loses it (and then a leading start mark too); an empty last value goes with it.
    void Split(const Tstr1& Delimiter, const QString& Input, QStringList& Strings) const;
    // The digits with Decimais implied decimals as a number ("0001234", 2 -> "12,34"): shifted
    // exactly, rounded to four places (ties to even), shortest form; empty gives "0".
    static QString formatarLayoutDec(const QString& Valor, int Decimais);

    // Parses the line into a new row; a delimited line with a business class is stored.
    virtual void ImportarLinha(const QString& Valor, int NumLinha);
    // Stores the current row of the row dataset, filled by the caller instead of parsed from a
    // line, through the business class as a parsed delimited line is stored (line NumLinha of
    // the file); the row dataset is emptied.
    void GravarLinhaDoDataSet(int NumLinha);
    // Parses the line into a new row, kept; never stores.
    virtual void ImportarLinhaToDateSetInterno(const QString& Valor, int NumLinha);
    // Copies the rows of DataSet (only the current one with SomenteRegSel) by column name. A
    // field without a column of its name takes its default, and the day log gets a note that
    // the column is missing: once per layout and field until NovaExecucao, or, while a
    // TEscopoAvisos lives, once per layout class and field in that scope.
    void ImportarDataSet(TClientDataSet* DataSet, bool SomenteRegSel);
    // Appends every row of DataSet (an open dataset in browse state) as ImportarDataSet copies
    // them, the same values, defaults and notes, moving each cell over instead of copying it
    // through the field: the rows of DataSet are left with null cells. The columns are matched
    // to the fields once per call. The cursor ends on the last row.
    void AssumirDataSet(TClientDataSet& DataSet);

    // One run of a file that creates many layouts (a layout per record and parent row): while
    // it lives, each missing-column note is written once per layout class and field, so a
    // large file does not repeat it per layout. Scopes nest; the innermost one counts. Lives on
    // the thread that runs the file.
    class TEscopoAvisos {
      public:
        TEscopoAvisos();
        ~TEscopoAvisos();
        TEscopoAvisos(const TEscopoAvisos&) = delete;
        TEscopoAvisos& operator=(const TEscopoAvisos&) = delete;

      private:
        friend class TLayoutBase;
        QSet<QString> FAvisados;
        TEscopoAvisos* FAnterior;
    };
    // The current row of DataSet as one line, without its line end.
    virtual QString Exportarlinha(TClientDataSet* DataSet);

    // Lines of one bulk copy of a grouped layout. A copy goes without waiting for its answer,
    // which is read when the group next uses the server (the next copy or the commit): the
    // server stores one copy while the lines of the next are read.
    static constexpr std::size_t kLinhasPorCopia = 1000;
    // Commits the open group of stored lines; raises when the commit fails.
    void ConfirmarGravacao();
    // Runs the statements batch mode still holds as one script and commits; raises on failure.
    // A batch is all or nothing: when the server refuses one of its statements, the batch is
    // rolled back whole and the error names the statement's line ("Linha N: ..."); the batch is
    // kept (a retry sends it again) until DescartarLote.
    void GravarResiduo();
    // Forgets the statements batch mode holds, unsent: the batch of a failed import.
    void DescartarLote();

    QString GerarDocumentacao();
    QString SQLCriarTabela(const QString& NomeTabela) const;
    QString SQLCriarComentarios(const QString& NomeTabela) const;
    virtual void SalvarScriptSQLClasseLayOut();

    // Writes a rejected row to the integration log of its table (a day-log line when the table
    // has no log mirror). Never raises.
    virtual void TratarErro(const QString& Mensagem1, const QString& Mensagem2, int Linha);
    virtual void TratarErro(TClasseNegocio* ObjetoNegocio, const QString& Mensagem1,
                            const QString& Mensagem2, int Linha);

    // The after-construction step: the definitions, DefinirCampos and the row dataset.
    void DepoisDeConstruir();

  protected:
    // Hook run before the business object of a parsed line is created.
    virtual void PrepararObjetoNegocio() {}
    // Hook run once the business object of the parsed line (line NumLinha of the file) is
    // created, before it reads the row.
    virtual void AcertarObjetoNegocio(TClasseNegocio* /*Objeto*/, int /*NumLinha*/) {}
    // Declares the fields (AdicionarCampo); overrides call the inherited one first.
    virtual void DefinirCampos() {}
    virtual void MontarDataSetCamposLayOut();
    virtual void CriarDataSetDados();
    virtual void AdicionarCampo(int IDX, const QString& NOME, const QString& DESCRICAO,
                                TTipoCampoLayout TIPOCAMPO, int TAMANHO, int DECIMAL, int POSINI,
                                int POSFIN, const QString& VALORPADRAO, bool OBRIGATORIO,
                                const QString& CARACPREENC,
                                TTipoOrientacaoPreenchimento ORIENTACAOPREENC, bool SOMENTEDATASET);
    virtual void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                         TTipoCampoLayout Tipo);
    virtual void FormatarCampoExportacao(const QString& NomeCampo, QString& Valor);
    // Whether FormatarCampoExportacao may change a value of the field NomeCampo: false only
    // when the hook leaves every value of that field as it is. Asked by the name alone, once
    // when the fields are loaded; the fields it denies skip the hook on every line.
    virtual bool FormataNaExportacao(const QString& /*NomeCampo*/) const { return true; }
    // How a field's values are written, beyond the hook: asked by the name and kind alone, once
    // when the fields are loaded.
    struct TEscritaCampo {
        // Blanks (and other spaces) are cut from both ends of the value as it is written, and a
        // value of blanks only counts as empty (its default and fill apply).
        bool Aparar = false;
        // An empty value is written with the field's fill (a fixed-width line keeps its
        // columns); without it an empty value stays empty.
        bool PreencherVazio = true;
        // A value is filled to the field's width (an amount of a delimited line is not).
        bool PreencherValor = true;
        // A value of zeros only ("0", "00000000") is one the source lacks: it is written as an
        // empty value.
        bool ZeroAusente = false;
        // A number of a DBL field is written with at least the decimals the field declares
        // ("150" -> "150,00"): zeros are added, no digit of the value is cut.
        bool DecimaisDeclarados = false;
    };
    virtual TEscritaCampo EscritaCampo(const QString& /*NomeCampo*/,
                                       TTipoCampoLayout /*Tipo*/) const {
        return {};
    }
    // Whether the parsed row is stored; free of side effects.
    virtual bool ValidarRegistro(TClientDataSet* DataSet);

    Tstr1 FTipoSeparadorCampos;
    Tstr1 FTipoInicializadorLinha;
    Tstr1 FTipoFinalizadorLinha;
    std::unique_ptr<TClientDataSet> FDataSetLayOut;
    std::unique_ptr<TClientDataSet> FDataSetDados;
    QString FVersao;
    TClasseObjeto FClasseObjeto = nullptr;
    TNegocioPtr<TClasseNegocio> FObjetoNegocio;
    TZQConector* FZQConector = nullptr;
    bool FGravarLote = false;
    int FLinhasPorLote = 0;
    bool FGravarResiduoInsercao = false;
    QStringList FListaSQL;
    QString fcnpj_licenca;
    TDateTime FDataFimMesCompetencia;
    int FChaveEscrita = 0;
    QString FNomeClasse;
    QString SeparadorDecimal;

  private:
    // The missing-column note of ImportarDataSet, written once (see TEscopoAvisos).
    void AvisarCampoAusente(const QString& Nome);
    QSet<QString> FCamposAusentesAvisados;

    // A value of the line being read that does not fit its field or its column refuses the
    // line into the integration log, naming the field and the value, when the line is stored
    // (ConferirValoresNasColunas); the rest of the file goes on.
    struct TLimiteColuna {
        int Campo = 0;  // index of the row's field
        bool Texto = false;
        int Tamanho = 0;  // characters of a text, digits of a number
        int Escala = 0;
    };
    void ConferirValoresNasColunas();
    QString FForaDoCampo;  // the refusal of a text longer than its field, read from the line
    std::vector<TLimiteColuna> FLimites;
    const QMetaObject* FLimitesDe = nullptr;  // the class FLimites were read for

    // One definition, as the row columns use it (read from FDataSetLayOut once).
    struct TDefinicao {
        int Idx = 0;
        QString Nome;
        QString Descricao;
        TTipoCampoLayout Tipo = tclString;
        QString Codigo;
        int Tamanho = 0;
        int Decimal = 0;
        int PosIni = 0;
        QString ValorPadrao;
        QString ValorPadraoNumero;  // the default with a decimal comma, for numeric columns
        QChar CaracPreenc;          // null: no fill
        QChar Orientacao;
        bool SomenteDataSet = false;
        // Whether the export hook may change the field's values (FormataNaExportacao).
        bool FormataNaExportacao = true;
        TEscritaCampo Escrita;
        // The taker's fields of a fixed-width line (the indicator, then the CNPJ or CPF).
        enum TTomador { tdNenhum, tdIndicador, tdCnpj } Tomador = tdNenhum;
    };
    // A value of a numeric column already converted, kept while the hook leaves its text.
    struct TValorConvertido {
        bool Valido = false;
        QString Texto;
        Currency Valor;
    };

    void CarregarDefinicoes();
    // The value the default of the definition takes in the field Campo (AssumirDataSet).
    QVariant ValorPadraoCampo(const TDefinicao& d, int Campo);
    void ArmazenarValor(TField* Campo, const TDefinicao& d, const QString& Valor,
                        const TValorConvertido& Convertido);
    void ImportarLinhaDelimitada(const QString& Valor, int NumLinha);
    void ImportarLinhaPosicional(const QString& Valor, bool Especiais, bool Implicitos);
    // The value of the definition in the current row, written into Numero (numbers and dates)
    // or Texto (the rest); the one written is returned. Linha, when given, holds the current
    // row's cells (read in place instead of through the field).
    QString& ValorExportacao(TClientDataSet* DataSet, const QVariant* Linha, const TDefinicao& d,
                             int Indice, QString& Numero, QString& Texto);
    void GravarLinha(int NumLinha);
    void GravarLinhaLote(int NumLinha);
    // Sends the batch as one script and commits it (see GravarResiduo).
    void EnviarLote();
    // Replays the refused batch statement by statement, then rolls back: the index of the
    // statement the server refuses (its message in FMensagemRecusa), or -1.
    qsizetype LocalizarRecusaDoLote();
    // A line of the open group whose statement has not reached the server yet: its row and
    // its business object, kept to replay it alone when the group's send is refused.
    // A line whose class opts in to the bulk copy keeps the values of its table row instead.
    struct TLinhaGrupo {
        int NumLinha = 0;
        QVariantList Valores;
        QString Sql;
        TNegocioPtr<TClasseNegocio> Objeto;
        bool PorCopia = false;
        QVariantList Copia;
    };

    void GravarLinhaAgrupada(int NumLinha);
    // Sends the unsent lines of another layout of the group, which were read before this line.
    void EnviarLinhasDeOutroLayout();
    // Sends the unsent lines of the other layout that holds some (read before this line).
    void EnviarLinhasAnteriores();
    // Replays the lines of the group the server lost, in the order they were read.
    void RepetirLinhasPerdidas();
    void ContarLinha(bool Gravada);
    QVariantList ValoresDaLinha() const;
    void RestaurarLinha(TLinhaGrupo& Linha);
    // Keeps the line of a class that hands its row over for the group's bulk copy.
    void GuardarLinhaCopia(int NumLinha, TInclusaoPorCopia* Copia, QVariantList Valores);
    // Sends the lines kept so far in one round trip (inserts joined, or one bulk copy); when the
    // server refuses it, stores them one by one under their savepoints (the refused ones logged).
    void EnviarLinhasDoGrupo();
    void EnviarPorCopia(std::vector<TLinhaGrupo>& Linhas);
    // Waits for the answer of the group's copy still on its way (TGrupoGravacao::CopiaEmVoo),
    // whichever layout sent it: its lines are counted, or replayed alone when it was refused.
    void ColherCopiaEmVoo();
    // Lines of a refused send, each stored again alone under its savepoint (the refused ones
    // logged); the layout's current row and object are kept aside meanwhile.
    void RepetirLinhasRecusadas(std::vector<TLinhaGrupo>& Linhas);
    // The line under its own savepoint: stored (true), or undone and logged (false). Without
    // a statement the row goes through the class's own write.
    bool GravarLinhaIsolada(int NumLinha, const QString* Sql);
    // Fills the business object from the row and validates it; whether the row is stored.
    bool ValidarInclusao();
    void GravarNoObjeto(int NumLinha, const QString* Sql);
    // Whether the server lost the group's transaction (then the group is marked lost).
    bool GrupoPerdido();
    bool VerificarSessao(bool PorCopia);
    void MarcarGrupoPerdido();
    void PrepararAlteracao(int NumLinha);
    void ExecutarControle(const QString& Instrucao);
    void GravarRejeicao(TClasseNegocio* Objeto, const QString& Mensagem1, const QString& Mensagem2,
                        int Linha, bool IgnorarNaoAlterado);
    bool TabelaTemEspelho(const QString& Tabela);
    void RegistrarRejeicaoNoDia(TClasseNegocio* Objeto, const QString& Mensagem, int Linha);
    // Counts lines stored into the layout's table for its statistics (AcompanharEstatisticas).
    void RegistrarEstatisticas(const TClasseNegocio* Objeto, std::size_t Linhas);
    TConexaoServidor* Conexao() const;
    void RodarEventos();

    std::vector<TDefinicao> FDefinicoes;
    // A scratch row of the row fields, where the defaults AssumirDataSet fills are converted.
    std::unique_ptr<TClientDataSet> FPadroesCarga;
    // The file line of each statement of FListaSQL, and the refusal LocalizarRecusaDoLote found.
    std::vector<int> FLinhasLote;
    QString FMensagemRecusa;
    std::shared_ptr<TMemoriaEscrita> FMemoriaEscrita;
    QHash<QString, bool> FEspelhos;
    // The dataset the export cache belongs to and the column of each definition in it.
    const TClientDataSet* FCacheDataSet = nullptr;
    std::vector<int> FCacheColunas;
    qsizetype FTamanhoLinha = 0;
    // The buffer numbers and dates of an export are written into.
    QString FValorCampo;
    std::shared_ptr<TGrupoGravacao> FGrupo;
    // When the session was last looked at before a line kept for the bulk copy.
    QElapsedTimer FRelogioSessao;
    qint64 FUltimaVerificacao = 0;
    // Lines of this layout stored in the group's open transaction.
    int FGravadasNoGrupo = 0;
    qint64 FLinhasGravadas = 0;
    qint64 FLinhasRecusadas = 0;
    std::vector<TLinhaGrupo> FLinhasNaoEnviadas;
    // The lines of the group's copy still on its way, when this layout sent it.
    std::vector<TLinhaGrupo> FLinhasEmVoo;
    // Table and columns of the bulk copy the unsent lines wait for.
    QString FTabelaCopia;
    QStringList FColunasCopia;
    // The class whose columns FColunasCopia holds (they are the same for each of its rows).
    const QMetaObject* FClasseCopia = nullptr;
    // The values of a copy being sent; kept between sends for its room only.
    QList<QVariantList> FCopiaEmEnvio;
    // The COPY text of the rows being sent, a block at a time; kept for its room only.
    QByteArray FBlocoCopia;
    qint64 FUltimosEventos = 0;
    bool FAcompanharEstatisticas = false;
    bool FCopiaPodeAguardar = false;
    std::shared_ptr<TEstatisticasCarga> FEstatisticas;
};
