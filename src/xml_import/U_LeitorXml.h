#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "U_ArvoreXml.h"
#include "U_ClasseBasica.h"
#include "U_LayoutBase.h"
#include "U_TiposBasicos.h"
#include "U_VorstalException.h"

class QTextStream;

// A value of the XML text that cannot be converted to the kind asked for: an integer with too
// many digits, a number or a date that cannot be read, a malformed hexadecimal reference.
class EConversaoXml : public EVorstalException {
  public:
    explicit EConversaoXml(const QString& Msg, const QString& Msg2 = QString())
        : EVorstalException(Msg, Msg2) {}
};

// Reads values out of one XML document through the XML parser: the text is parsed once into
// its elements (TArvoreXml), so entities, character references, CDATA sections, comments,
// namespace prefixes and either kind of attribute quotes are read as the XML defines them. The
// caller cuts a group out of its parent group (Extrai) and then reads the fields of that group
// by name and kind (Campo, CampoCNPJCPF, Atributo).
//
// Positions taken or given by PosLast and RetornarPosEx count from 1, and 0 means "not found".
class TLeitor : public TClasseBasica {
    Q_OBJECT
  public:
    static constexpr int NumeroNiveis = 10;

    explicit TLeitor(QObject* parent = nullptr);
    ~TLeitor() override;

    // The whole text being read; level 0 follows it at the next Extrai, which parses it.
    QString Arquivo() const { return FArquivo; }
    void SetArquivo(const QString& Valor);
    // The group cut out by the last Extrai: its element, from its opening tag through its
    // closing tag; empty when the last Extrai found nothing.
    QString Grupo() const;
    // Makes a text of its own the group: its root element (a text the parser refuses raises
    // EConversaoXml).
    void SetGrupo(const QString& Valor);
    // The group cut out at a level (0 to 9).
    QString Nivel(int nivel) const;

    // Arquivo := the file's lines, each followed by CR LF. A byte order mark decides the
    // encoding, otherwise Windows-1252. A file that cannot be read raises EVorstalError.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    // Arquivo := the text the stream holds.
    bool CarregarArquivo(QTextStream& Stream);

    // Finds the item-th element TagInicio (its local name, whatever its prefix; item counts
    // from 1, in document order) within the group of level nivel - 1 (1 to 9; level 0 is the
    // whole document) and makes it level nivel and Grupo; gives its text. The element ends
    // where the XML closes it, so TagFim is not needed. A group that is not found gives the
    // empty text and an empty Grupo, and level nivel keeps what it held. A text the parser
    // refuses raises EConversaoXml with the parser's message and line.
    QString Extrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(),
                   int item = 1);
    QString Extrai(int nivel, QLatin1String TagInicio, int item = 1);
    // What Extrai does, without making a copy of the group's text: whether it was found.
    bool Achar(int nivel, QLatin1String TagInicio, int item = 1);
    // Makes the group the whole document: level 0, which every Extrai of level 1 searches, is
    // then the group's element and its descendants, and nothing outside it is found again
    // until the next SetArquivo. Without a group, nothing changes.
    void LimitarAoGrupo();

    // The text of the first element TAG of Grupo, the group itself included (its local name,
    // case of a to z ignored), as the XML defines it, trimmed and converted by Tipo:
    // tclInteger the digits with "0" in front (int); tclString and tclValorFixo the text;
    // tclCurrency and tclDouble a number with "." as separator (double, 0 when absent); tclDate
    // year, month and day from fixed positions (TDateTime, the zero date when absent); a number
    // element present must hold a number in the layout's form (ValorXml), empty too. Any
    // other kind writes an alert to the daily log and gives an empty value. Conversion failures
    // raise EConversaoXml.
    QVariant Campo(TTipoCampoLayout Tipo, const QString& TAG);
    // Typed forms of Campo (tclCurrency reads as CampoNumero), also for a tag given as Latin-1.
    int CampoInteiro(const QString& TAG);
    QString CampoTexto(const QString& TAG);
    QString CampoFixo(const QString& TAG);
    double CampoNumero(const QString& TAG);
    // A number the layout requires: its absence raises EConversaoXml too.
    double CampoNumeroExigido(const QString& TAG);
    TDateTime CampoData(const QString& TAG);
    int CampoInteiro(QLatin1String TAG);
    QString CampoTexto(QLatin1String TAG);
    QString CampoFixo(QLatin1String TAG);
    double CampoNumero(QLatin1String TAG);
    TDateTime CampoData(QLatin1String TAG);
    // Whether Grupo holds an element TAG (as Campo finds it), whatever its content.
    bool Existe(QLatin1String TAG);
    // The CNPJ element of Grupo, or the CPF element when the CNPJ is blank.
    QString CampoCNPJCPF();
    // The attribute pAtributo of the group's element, or else of the first element within the
    // group that has it, as the XML defines it; empty when none has it.
    QVariant Atributo(const QString& pAtributo);

    // Position of the last occurrence of SubStr in S (occurrences may overlap), 0 when none.
    static int PosLast(const QString& SubStr, const QString& S);
    // Position of the first occurrence of SubStr in S that begins at or after position Offset;
    // 0 when none or when SubStr is empty.
    static int RetornarPosEx(const QString& SubStr, const QString& S, unsigned int Offset);

  private:
    // The tree the group's element is in.
    const TArvoreXml& ArvoreGrupo() const;
    void LerArquivo();
    // The content of the first element Nome of Grupo, trimmed; a null view when there is none.
    QStringView ConteudoCampo(QStringView Nome);
    int ElementoCampo(QStringView Nome) const;
    // Extrai and Achar: the element found, made level nivel and Grupo; -1 when none.
    int ExtraiElemento(int nivel, QStringView TagInicio, int item);
    QString TextoElemento(const TArvoreXml& Arvore, int Elemento) const;

    QString FArquivo;
    // The tree of Arquivo, read at the first Extrai after it changed.
    TArvoreXml FArvore;
    bool FArvoreLida = false;
    // The tree of a group given by SetGrupo, and whether the group is in it.
    TArvoreXml FArvoreAvulsa;
    bool FGrupoAvulso = false;
    // Element indexes into FArvore: each level's group (level 0 the whole document) and the
    // group; kNenhum when there is none.
    static constexpr int kNenhum = -2;
    static constexpr int kDocumento = -1;
    int FGrupo = kNenhum;
    std::array<int, NumeroNiveis> FNiveis;
    // The last search of Extrai at each level, so that a walk over item 1, 2, 3 ... goes on
    // from the item found last.
    struct TUltimaBusca {
        int Pai = kNenhum;
        QString Nome;
        int Item = 0;
        int Achado = -1;
    };
    std::array<TUltimaBusca, NumeroNiveis> FUltimas;
};
