#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

class TClientDataSet;
class TField;

// The nature of an account ("01" assets ... "09" others).
enum TTipoNaturezaContaContabil {
    tnccContasDeAtivo,
    tnccContasDePassivo,
    tnccPatrimonioLiquido,
    tnccContasDeResultado,
    tnccContasDeCompensacao,
    tnccOutras
};

// Which accounts ObterProximaConta looks at: first-level accounts, child accounts or all.
enum TTipoContaContabil { tccPai, tccFilha, tccGeral };

// An account of a taxpayer's chart of accounts for one accounting year (tab_conta_contabil):
// its code, number (digits only, written with the year's mask on screen), reduced number,
// parent, referential account, report number, degree and nature.
//
// Numbers follow the year's account mask (a run of "9" groups joined by "."): a number is stored
// as its digits, every group zero-padded on the left to its mask width (1.1.02.005 under
// 9.9.99.999 is 1102005). The level of a number is the position of its last group above zero;
// its parent number has that group zeroed; its report number is cut after that group.
//
// Besides the row, the class proposes the next free number and reduced number of a year, finds
// parents, children and inherited natures, and builds the lookups every account picker uses and
// the list of the chart register. Every query keeps to the logged tenant; typed text enters as a
// quoted literal and codes and years only as whole numbers.
class TContaContabil : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_conta_contabil MEMBER cod_conta_contabil)
    Q_PROPERTY(qint64 cod_exercicio_contabil MEMBER cod_exercicio_contabil)
    Q_PROPERTY(QString des_conta_contabil MEMBER des_conta_contabil)
    Q_PROPERTY(QString des_num_conta_contabil MEMBER des_num_conta_contabil)
    Q_PROPERTY(QString des_num_reduzido MEMBER des_num_reduzido)
    Q_PROPERTY(qint64 cod_conta_contabil_pai MEMBER cod_conta_contabil_pai)
    Q_PROPERTY(qint64 cod_conta_ref MEMBER cod_conta_ref)
    Q_PROPERTY(QString des_num_conta_contabil_rel MEMBER des_num_conta_contabil_rel)
    Q_PROPERTY(qint64 cod_grau MEMBER cod_grau)
    Q_PROPERTY(QString cod_nat_cc MEMBER cod_nat_cc)
    // Working values, no columns: the year's account mask as last read, and its length.
    Q_PROPERTY(QString mascara MEMBER mascara)
    Q_PROPERTY(qint64 tamanhoconta MEMBER tamanhoconta)

  public:
    // The account number is mask-controlled; a referential account 0 is written as null.
    Q_INVOKABLE explicit TContaContabil(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_conta_contabil"); }

    // On inclusion and alteration: description, year (not for imports), reduced number, number
    // and nature are required; the number is cut to the year's mask, the report number, parent
    // and degree are worked out; under the complete-chart criterion a child needs its parent.
    void EfetuarPreValidacao() override;
    // Copies the current row and derives mask, number without separators, reduced number laid
    // to the mask, parent, report number and degree. A row without COD_NAT_CC (a file row)
    // takes its parent's nature.
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // The insert of an imported account, every value quoted by the connection, with its
    // nature, the tenant key and the source system "LEDRAVON01"; no referential account.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    // The chart of every year of the object's taxpayer (falls back to the logged one).
    QString SQLListaCadastro() override;
    // The chart of one year.
    QString SQLListaCadastro2(qint64 Periodo);
    // A chart list narrowed to the taxpayer's latest year with accounts not after Ano.
    static QString SQLFiltroUltimoAno(const QString& SQL, qint64 Ano, const QString& Contribuinte);
    // Loads the highest account of the object's year whose number begins with MascaraParcial.
    void LerUltimoRegistroMascara(const QString& MascaraParcial) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The base formatting; then only the eight columns with a caption stay visible.
    void FormatarCampoDataSet(TField* Campo) override;

    // --- Lookups: CHAVE_COMBO and DESC_COMBO (masked number, description, reduced number and
    // code joined by " - "), by number ---
    // The taxpayer's accounts of every year whose display text holds the typed text ("%"
    // kept, otherwise anywhere), case aside.
    static QString SQLComboContaContabil(const QString& Valor, const QString& Contribuinte);
    // The lookup row of the taxpayer's account of that code; a code that is not a whole number
    // finds no row.
    static QString SQLComboContaContabilChave(const QString& Valor, const QString& Contribuinte);
    // The same within one accounting year.
    static QString SQLComboContaContabil(const QString& Valor, const QString& Contribuinte,
                                         qint64 Exercicio);
    static QString SQLComboContaContabilChave(const QString& Valor, const QString& Contribuinte,
                                              qint64 Exercicio);
    // The year's accounts by masked report number (the key) and masked number + reduced number.
    static QString SQLComboContaReduzida(const QString& Contribuinte, qint64 Exercicio);
    static QString SQLComboContaReduzida(const QString& Valor, const QString& Contribuinte,
                                         qint64 Exercicio);

    // The six natures as CHAVE_COMBO (text, 2) and DESC_COMBO (text, 100).
    static void MontarDataSetTipoNaturezaContaContabil(TClientDataSet* DataSet);
    static QString TipoNaturezaContaContabilToString(TTipoNaturezaContaContabil Tipo);
    static QString TipoNaturezaContaContabilToDescricao(TTipoNaturezaContaContabil Tipo);

    // --- Checks on the year's accounts ---
    // Another account of the year already has the reduced number (in toAlteracao the object's
    // own account does not count).
    bool NumeroReduzidoJaExiste(const QString& Contribuinte, const QString& NumeroReduzido,
                                qint64 Exercicio, TTipoOperacao Operacao);
    static bool ContaPaiExiste(const QString& ContaContabil, const QString& Mascara,
                               const QString& Contribuinte, qint64 Exercicio,
                               TConexaoServidor* Conexao);
    // Also gives the parent number with separators (the stored one, else the computed one).
    static bool ContaPaiExiste(const QString& ContaContabil, const QString& Mascara,
                               const QString& Contribuinte, qint64 Exercicio,
                               TConexaoServidor* Conexao, QString& Conta);
    static bool ContaJaCadastrada(const QString& Contribuinte, const QString& Conta,
                                  qint64 Exercicio, TConexaoServidor* Conexao);
    static bool ContaTemFilho(const QString& Contribuinte, qint64 Exercicio,
                              qint64 CodContaContabil, TConexaoServidor* Conexao);

    // --- Parent, previous number and nature ---
    // The code of the parent account; 0 when none (a first-level account is never its own).
    qint64 PegarContaPai(const QString& Contribuinte, const QString& ContaContabil,
                         qint64 Exercicio, const QString& Mascara);
    // Also gives the previous number (ObterContaAnterior).
    qint64 PegarContaPai(const QString& Contribuinte, const QString& ContaContabil,
                         qint64 Exercicio, const QString& Mascara, QString& ContaAnterior);
    static bool ContaEFilha(const QString& ContaContabil, const QString& Mascara);
    static QString PegarContaRel(const QString& ContaContabil, const QString& Mascara);
    // Left-padded with "0" to the width of the mask's last group; a longer one is kept.
    static QString FormatarNumeroReduzido(const QString& NumeroReduzido, const QString& Mascara);
    // The parent's nature; "01" without parent, row or nature.
    static QString PegarNaturezaDoPai(const QString& ContaContabil, const QString& Mascara,
                                      const QString& Contribuinte, qint64 IDContaPai,
                                      qint64 Exercicio, TConexaoServidor* Conexao);
    static QString ObterContaAnterior(const QString& ContaContabil, const QString& Contribuinte,
                                      const QString& Mascara, qint64 Exercicio);
    static QString PegarGrupoAnterior(const QString& ValorGrupo);
    qint64 PegarCodigoDoExercicioDaConta(const QString& Contribuinte, qint64 CodigoConta);
    // The account mask of the object's taxpayer and year; empty when blank.
    QString LerMascara();
    static int ConteudoDoNivel(const QString& ContaContabil, const QString& Mascara, int Nivel);

    // --- Next numbers ---
    // The next free number under the typed one (with or without separators), without
    // separators. A group already at its largest value raises EVorstalAlert
    // "O grupo da conta não comporta uma nova conta.".
    static QString ObterProximaConta2(const QString& Contribuinte, qint64 Exercicio,
                                      const QString& Conta, const QString& Mascara,
                                      TConexaoServidor* Conexao);
    static QString ProximaConta(const QString& Conta, const QString& Resultado,
                                const QString& Mascara);
    static int ObterLength(const QString& Conta, const QString& Mascara);
    // Every trailing "0" removed.
    static QString RetirarZerosConta(const QString& Conta);
    static QString ObterProximoReduzido(const QString& Contribuinte, const QString& ContaAnterior,
                                        qint64 Exercicio, TConexaoServidor* Conexao);
    static QString GerarProximoReduzido(const QString& NumeroReduzido, int TamanhoReduzido);
    static QString ObterProximaConta(const QString& Contribuinte, qint64 Exercicio,
                                     TTipoContaContabil PaiFilha, TConexaoServidor* Conexao);
    static QString LocalizarProximaConta(const QString& Contribuinte, const QString& ContaContabil,
                                         const QString& ContaCompleta, qint64 Exercicio,
                                         const QString& Mascara, TConexaoServidor* Conexao,
                                         int GrauContaDigitada);

    // --- Numbers as text ---
    // Padded with "0" to the mask's digit count (left for "E"/"L", right otherwise), formatted.
    static QString CompletarComZeros(const QString& ContaContabil, const QString& Mascara,
                                     const QString& Posicao);
    static QString ContaSemGrupoZerado(const QString& Conta);
    static QString ContaSemZeros(const QString& ContaComMascara, bool ManterMascara);

    QString cod_fcontribuinte;
    qint64 cod_conta_contabil = 0;
    qint64 cod_exercicio_contabil = 0;
    QString des_conta_contabil;
    QString des_num_conta_contabil;
    QString des_num_reduzido;
    qint64 cod_conta_contabil_pai = 0;
    qint64 cod_conta_ref = 0;
    QString des_num_conta_contabil_rel;
    qint64 cod_grau = 0;
    QString cod_nat_cc;
    QString mascara;
    qint64 tamanhoconta = 0;

  private:
    // PegarContaPai, also giving the parent's nature when asked (null stays empty).
    qint64 LerContaPai(const QString& Contribuinte, const QString& ContaContabil, qint64 Exercicio,
                       const QString& Mascara, QString* Natureza);
    // What the file row's copy (DataSetToAtributoFixo) read of the year and the parent, kept for
    // the checks of the same row that follow, which would otherwise ask the server again.
    struct TLidoDaLinha {
        bool Valido = false;
        QString Contribuinte;
        qint64 Exercicio = 0;
        QString Mascara;
        QString Conta;
        qint64 Pai = 0;
    };
    TLidoDaLinha FLidoDaLinha;
};
