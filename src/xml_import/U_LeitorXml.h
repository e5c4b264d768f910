#pragma once

#include <QString>
#include <QVariant>
#include <array>

#include "U_ClasseBasica.h"
#include "U_LayoutBase.h"
#include "U_MarcasXml.h"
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

// Reads values out of an XML text by searching for tag texts in it. It builds no tree and does
// not validate: every operation is a substring search on the unchanged text, so comments, CDATA
// sections, namespaces and attribute order get no special treatment. The caller cuts a group out
// of its parent group (Extrai) and then reads the fields of that group by name and kind (Campo,
// CampoCNPJCPF, Atributo).
//
// Positions taken or given by PosLast and RetornarPosEx count from 1, and 0 means "not found".
// Upper-casing touches the letters a to z only and trimming removes codes up to 32 only, so the
// upper-cased group has the same length as the group and its positions point into it.
class TLeitor : public TClasseBasica {
    Q_OBJECT
  public:
    static constexpr int NumeroNiveis = 10;

    explicit TLeitor(QObject* parent = nullptr);
    ~TLeitor() override;

    // The whole text being read; level 0 follows it at the next Extrai.
    QString Arquivo() const { return FArquivo; }
    void SetArquivo(const QString& Valor);
    // The group cut out by the last Extrai, from its own opening tag on.
    QString Grupo() const { return FGrupo; }
    void SetGrupo(const QString& Valor);
    // The group cut out at a level (0 to 9).
    QString Nivel(int nivel) const;

    // Arquivo := the file's lines, each followed by CR LF. A byte order mark decides the
    // encoding, otherwise Windows-1252. A file that cannot be read raises EVorstalError.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    // Arquivo := the text the stream holds.
    bool CarregarArquivo(QTextStream& Stream);

    // Cuts the item-th group TagInicio ... TagFim (TagInicio when TagFim is blank; item counts
    // from 1) out of the group of level nivel - 1 (1 to 9) and makes it level nivel and Grupo.
    // Groups are counted by their closing tags alone. A group that is not found gives the empty
    // text and an empty Grupo.
    QString Extrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(),
                   int item = 1);
    // The same for a group closed by its own tag, without building the tag's text.
    QString Extrai(int nivel, QLatin1String TagInicio, int item = 1);

    // The content of the first element TAG of Grupo (opening tag without attributes or prefix,
    // case of a to z ignored), trimmed and converted by Tipo: tclInteger the digits with "0" in
    // front (int); tclString entities decoded; tclCurrency and tclDouble a number with "." as
    // separator (double, 0 when absent); tclDate year, month and day from fixed positions
    // (TDateTime, the zero date when absent); tclValorFixo the text as it stands. Any other kind
    // writes an alert to the daily log and gives an empty value. Conversion failures raise
    // EConversaoXml.
    QVariant Campo(TTipoCampoLayout Tipo, const QString& TAG);
    // Typed forms of Campo (tclCurrency reads as CampoNumero), also for a tag given as Latin-1.
    int CampoInteiro(const QString& TAG);
    QString CampoTexto(const QString& TAG);
    QString CampoFixo(const QString& TAG);
    double CampoNumero(const QString& TAG);
    TDateTime CampoData(const QString& TAG);
    int CampoInteiro(QLatin1String TAG);
    QString CampoTexto(QLatin1String TAG);
    QString CampoFixo(QLatin1String TAG);
    double CampoNumero(QLatin1String TAG);
    TDateTime CampoData(QLatin1String TAG);
    // The CNPJ element of Grupo, or the CPF element when the CNPJ is blank.
    QString CampoCNPJCPF();
    // The first quoted value after the name pAtributo in Grupo, entities decoded.
    QVariant Atributo(const QString& pAtributo);

    // Position of the last occurrence of SubStr in S (occurrences may overlap), 0 when none.
    static int PosLast(const QString& SubStr, const QString& S);
    // Position of the first occurrence of SubStr in S that begins at or after position Offset;
    // 0 when none or when SubStr is empty.
    static int RetornarPosEx(const QString& SubStr, const QString& S, unsigned int Offset);

    // Entity decoding of a value: the five named forms, then hexadecimal references; trimmed.
    static QString DecodificarEntidades(const QString& Texto);
    // Hexadecimal digit pairs to the characters of those codes ("41" gives "A").
    static QString HexParaTexto(const QString& Hex);

  private:
    // The content of the first element Nome (trimmed and upper-cased) of Grupo, trimmed, as a
    // view of Grupo; a null view when there is none.
    QStringView ConteudoCampo(QStringView Nome);
    QString ExtraiVista(int nivel, QStringView TagInicio, QStringView TagFim, int item);

    QString FArquivo;
    QString FGrupo;
    // The tags of Grupo and of each level's text, walked once when first searched.
    TMarcasXml FMarcasGrupo;
    std::array<TMarcasXml, NumeroNiveis> FMarcasNiveis;
    std::array<QString, NumeroNiveis> FNiveis;
};
