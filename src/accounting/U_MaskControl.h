#pragma once

#include <QString>
#include <QStringList>

#include "U_ClasseBasicaConexao.h"
#include "U_ClasseNegocio.h"
#include "U_ExercicioContabil.h"

// Which of the accounting year's masks a number follows; aggregated asset items always follow
// the fixed mask 999.999.999.999.
enum TTipoMascara { tmContaContabil, tmCentroCusto, tmGrupoAtivo, tmItemAgregadoAtivo };

// Account-number masks. A mask ("9.9.999", possibly followed by edit-mask suffixes such as
// ";0;_") splits a number into groups of digits: its main mask is the text before the first ";"
// (leading blanks dropped, a blank also ends it), "9" is a digit position and "." separates the
// groups. Numbers are stored without separators (unformatted) and shown with them (formatted).
//
// The class operations work on text alone, except the readers of a year's masks, which read the
// year anew on every call. An instance keeps one accounting year loaded and generates the next
// number under a parent record of a business class whose numbers are mask-controlled.
//
// Malformed input raises EVorstalError: a group that is not a run of digits where its value is
// read, an empty main mask, a formatted number with fewer groups than the mask, a group or
// level outside the number. FormatarConta alone never raises.
class TMaskControl : public TClasseBasicaConexao {
    Q_OBJECT
    Q_PROPERTY(QString Cod_Fcontribuinte MEMBER Cod_Fcontribuinte)
    Q_PROPERTY(qint64 Cod_Exercicio_Contabil MEMBER Cod_Exercicio_Contabil)
    Q_PROPERTY(qint64 CodigoContaPai MEMBER CodigoContaPai)

  public:
    // With a business class whose numbers GerarContaFormatada generates.
    TMaskControl(TConexaoServidor* Conexao, TClasseObjeto ClasseObjeto, TTipoMascara TipoMascara,
                 QObject* parent = nullptr);
    TMaskControl(TConexaoServidor* Conexao, TTipoMascara TipoMascara, QObject* parent = nullptr);
    ~TMaskControl() override;

    TExercicioContabil* ExercicioContabil() const { return FExercicioContabil.get(); }
    TTipoMascara TipoMascara() const { return FTipoMascara; }

    // Taxpayer and year are required, and the parent code may not be negative.
    void EfetuarValidacao();
    // Loads the taxpayer's year; a missing year leaves the loaded one as it was.
    void ObterMascaraDaTabela(const QString& Contribuinte, qint64 Exercicio);
    // The next number under CodigoContaPai, without separators (Formatar false also removes
    // them, so both forms give the same text).
    QString GerarContaFormatada();
    QString GerarContaFormatada(bool Formatar);
    QString GerarProximoSequencial();

    // --- Masks and numbers as text ---
    static QString PegarMascaraPrincipal(const QString& Mascara);
    static int LerQuantidadeDeCaracteresDigitaveisMascara(const QString& Mascara);
    // The number laid into the main mask: each "9" takes the next character (a blank once the
    // number is exhausted), other mask characters are copied, leftovers appended. On any
    // failure the number unchanged.
    static QString FormatarConta(const QString& ContaContabil, const QString& Mascara);
    static bool ContaEstaFormatada(const QString& ContaContabil,
                                   const QString& Separador = QStringLiteral("."));
    // Every group filled with "0" to its mask width, on the left for "E" or "L", on the right
    // otherwise; an unformatted number is first laid into the mask; empty pieces are skipped.
    static QString CompletarComZerosPorGrupo(const QString& Conta, const QString& Mascara,
                                             const QString& EsquerdaDireita);
    // The position of the last group above 0 (1 when none).
    static int PegarNivelConta(const QStringList& Lista);
    static int PegarNivelConta(const QString& Delimitador, const QString& Conta);
    // Group Nivel (1 for 0) increased by one, the groups from Nivel + 2 on zeroed; Lista holds
    // the new groups, returned joined by ".".
    static QString IncrementarNivel(QStringList& Lista, int Nivel, const QString& Mascara);
    static int PegarGrauConta(const QString& Conta, const QString& Mascara,
                              const QString& Contribuinte, qint64 Exercicio, qint64 ID_Registro,
                              TConexaoServidor* Conexao);
    // The number without its trailing zero groups (the first group always stays).
    static QString PegarContaSemGrupoZerado(const QString& Conta, const QString& Mascara);
    // Accounts of the taxpayer's year (reduced number not "00000") whose formatted number
    // begins with Conta: their count for a new account (ID 0); for a stored one, their count
    // when the first of them has a lower code, else 0; 0 for a negative ID.
    static int QuantidadeDeContasIguais(const QString& Conta, const QString& Contribuinte,
                                        qint64 Exercicio, qint64 ID_Registro,
                                        TConexaoServidor* Conexao);
    static QString ZerarGrupoDaConta(const QString& ContaContabil, int Grupo,
                                     const QString& Mascara);

    // --- Readers of a year (5 and empty texts for a missing year) ---
    static int PegarTamanhoNumeroReduzido(const QString& Contribuinte, qint64 Exercicio,
                                          TConexaoServidor* Conexao);
    // GravarMascaraNoCampo false appends ";0;_" to a mask that is not blank.
    static QString LerMascaraDoExercicio(const QString& Contribuinte, qint64 Exercicio,
                                         TConexaoServidor* Conexao,
                                         bool GravarMascaraNoCampo = true);
    static QString LerMascaraDoExercicioPorTipo(const QString& Contribuinte, qint64 Exercicio,
                                                TTipoMascara TipoDaMascara,
                                                TConexaoServidor* Conexao,
                                                bool GravarMascaraNoCampo = true);

    static QString GerarContaSemMascara(const QString& Conta);
    static QString GerarGrupoSemMascara(const QString& Conta);

    QString Cod_Fcontribuinte;
    qint64 Cod_Exercicio_Contabil = 0;
    qint64 CodigoContaPai = 0;

  private:
    TNegocioPtr<TExercicioContabil> FExercicioContabil;
    TNegocioPtr<TClasseNegocio> FObjetoNegocio;
    TClasseObjeto FClasseObjeto = nullptr;
    TTipoMascara FTipoMascara = tmContaContabil;
};
