/*
 * Reads fields out of an XML document by walking down numbered levels. The text is stored first
 * and parsed into a tree at the first search. ExtraiElemento looks for an element inside the one
 * found at the level above, then records it both as that level and as the current group. The Campo
 * methods look up a tag within the current group, trim its content and convert it, so a search or
 * SetGrupo must come before them. Elements are held as indexes into the tree, and SetGrupo
 * switches to a second tree of its own.
 */
#include "U_LeitorXml.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>
#include <algorithm>
#include <limits>

#include "U_TextoIni.h"
#include "U_TextoXml.h"
#include "U_ValorXml.h"
#include "U_Win1252.h"

using TextoXml::Aparar;
using TextoXml::Maiusculas;

namespace {

// Trimmed as Aparar trims.
QStringView Aparado(QStringView Texto) {
    // The result is a view of Texto's own characters and must not outlive them. Codes up to 32
    // count as blank, tabs and line breaks included.
    qsizetype de = 0;
    qsizetype ate = Texto.size();
    while (de < ate && Texto[de].unicode() <= 32)
        ++de;
    while (ate > de && Texto[ate - 1].unicode() <= 32)
        --ate;
    return Texto.mid(de, ate - de);
}

// A tag's name trimmed as Aparar trims, without a namespace prefix or anything after a blank.
QStringView NomeLocal(QStringView Tag) {
    QStringView nome = Aparado(Tag);
    // The blank is cut before the prefix, so a colon inside an attribute is not taken for a
    // namespace: "nfe:det a=x:y" gives "nfe:det" and then "det".
    const qsizetype branco = nome.indexOf(QLatin1Char(' '));
    if (branco >= 0)
        nome = nome.left(branco);
    const qsizetype doisPontos = nome.lastIndexOf(QLatin1Char(':'));
    return doisPontos >= 0 ? nome.mid(doisPontos + 1) : nome;
}

// The conversions of Campo, on the content found.
int ConteudoInteiro(QStringView Conteudo) {
    // Characters that are not digits are skipped: "1.234" gives 1234, and empty content gives 0.
    qint64 v = 0;
    for (QChar c : Conteudo) {
        if (c < u'0' || c > u'9')
            continue;
        v = v * 10 + (c.unicode() - u'0');
        // Testing after every digit keeps v small enough that the next multiplication by 10 cannot
        // overflow the 64 bits.
        if (v > std::numeric_limits<int>::max())
            throw EConversaoXml(
                QStringLiteral("'%1' não é um valor inteiro válido.").arg(Conteudo));
    }
    return int(v);
}

QString ConteudoTexto(QStringView Conteudo) {
    return Conteudo.toString();
}

// A conversion of an element's content; its failure names the element.
template <class F>
auto DoElemento(QStringView Tag, F Converter) {
    try {
        return Converter();
    } catch (const EConversaoXml& e) {
        throw EConversaoXml(ValorXml::Motivo(NomeLocal(Tag).toString(), e.Message));
    }
}

// A non-empty text of digits 0 to 9 as an int; EConversaoXml otherwise.
int ParteDataVista(QStringView Parte, QStringView Conteudo) {
    // Checked here because ConteudoInteiro would skip foreign characters and read an empty part as
    // 0.
    bool digitos = !Parte.isEmpty();
    for (QChar c : Parte)
        digitos = digitos && c >= u'0' && c <= u'9';
    if (!digitos)
        throw EConversaoXml(QStringLiteral("'%1' não é uma data válida.").arg(Conteudo));
    return ConteudoInteiro(Parte);
}

TDateTime ConteudoData(QStringView Conteudo) {
    if (Conteudo.isEmpty())
        return TDateTime();
    // Parts are taken by position: "2024-03-15T10:00" gives 2024, 03 and 15. The separators are
    // not compared and the text after the tenth character is ignored.
    const int ano = ParteDataVista(Conteudo.mid(0, 4), Conteudo);
    const int mes = ParteDataVista(Conteudo.mid(5, 2), Conteudo);
    const int dia = ParteDataVista(Conteudo.mid(8, 2), Conteudo);
    const QDate data(ano, mes, dia);
    // Digits alone do not make a date: 2024-02-30 gets this far and is refused here.
    if (!data.isValid())
        throw EConversaoXml(QStringLiteral("'%1' não é uma data válida.").arg(Conteudo));
    return TDateTime::FromQDate(data);
}

}  // namespace

TLeitor::TLeitor(QObject* parent) : TClasseBasica(parent) {
    FNiveis.fill(kNenhum);
    // Level 0 stands for the whole document, which gives a search at level 1 its parent.
    FNiveis[0] = kDocumento;
}

TLeitor::~TLeitor() = default;

void TLeitor::SetArquivo(const QString& Valor) {
    FArquivo = Valor;
    FArvoreLida = false;
    // The levels, the group and the remembered searches are indexes into the old tree, so all of
    // them are reset together with it.
    FArvore.Limpar();
    FNiveis.fill(kNenhum);
    FNiveis[0] = kDocumento;
    FGrupo = kNenhum;
    FGrupoAvulso = false;
    FUltimas.fill(TUltimaBusca());
}

void TLeitor::SetGrupo(const QString& Valor) {
    FGrupoAvulso = true;
    FGrupo = kNenhum;
    FArvoreAvulsa.Limpar();
    if (Valor.trimmed().isEmpty())
        return;
    // The group is set only after the reading, so if Ler throws there is no current group. Index 0
    // is the first element of the separate tree.
    FArvoreAvulsa.Ler(Valor);
    FGrupo = 0;
}

const TArvoreXml& TLeitor::ArvoreGrupo() const {
    return FGrupoAvulso ? FArvoreAvulsa : FArvore;
}

QString TLeitor::TextoElemento(const TArvoreXml& Arvore, int Elemento) const {
    if (Elemento < 0)
        return QString();
    const QStringView fonte = Arvore.Fonte(Elemento);
    // An element found is never an empty text, which would read as "not found".
    return fonte.isEmpty()
               ? QLatin1Char('<') + Arvore.Nome(Elemento).toString() + QStringLiteral("/>")
               : fonte.toString();
}

QString TLeitor::Grupo() const {
    return TextoElemento(ArvoreGrupo(), FGrupo);
}

QString TLeitor::Nivel(int nivel) const {
    if (nivel < 0 || nivel >= NumeroNiveis)
        return QString();
    if (nivel == 0)
        return FArquivo;
    // Before the first search there is no tree, and levels 1 and up read as empty. Level 0 stays
    // the full text even after LimitarAoGrupo.
    return FArvoreLida ? TextoElemento(FArvore, FNiveis[size_t(nivel)]) : QString();
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo) {
    QFile arquivo(CaminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(
            QStringLiteral("Não foi possível abrir o arquivo %1.").arg(CaminhoArquivo),
            arquivo.errorString());
    const QByteArray bytes = arquivo.readAll();
    QString texto;
    // Without an expected first character, Qt recognises an encoding here by its byte order mark
    // alone; all other files are read as Windows-1252.
    const std::optional<QStringConverter::Encoding> marca =
        QStringConverter::encodingForData(QByteArrayView(bytes.constData(), bytes.size()));
    if (marca) {
        // Default flags: the byte order mark is dropped.
        QStringDecoder decodificador(*marca);
        texto = decodificador.decode(bytes);
    } else {
        texto = Win1252::Decodificar(bytes);
    }
    QString resultado;
    // The extra sixteenth leaves room for line ends that grow to two characters. Every line, the
    // last included, ends in CR LF afterwards.
    resultado.reserve(texto.size() + texto.size() / 16);
    for (const QString& linha : TextoIni::Linhas(texto))
        resultado += linha + QStringLiteral("\r\n");
    SetArquivo(resultado);
    return true;
}

bool TLeitor::CarregarArquivo(QTextStream& Stream) {
    SetArquivo(Stream.readAll());
    return true;
}

void TLeitor::LerArquivo() {
    if (FArvoreLida)
        return;
    FArvore.Ler(FArquivo);
    // Set after Ler, so a reading that throws is tried again at the next search.
    FArvoreLida = true;
}

QString TLeitor::Extrai(int nivel, const QString& TagInicio, const QString&, int item) {
    // The closing tag parameter is unnamed and has no effect, since the tree knows where an
    // element ends.
    return TextoElemento(FArvore, ExtraiElemento(nivel, TagInicio, item));
}

QString TLeitor::Extrai(int nivel, QLatin1String TagInicio, int item) {
    return TextoElemento(FArvore, ExtraiElemento(nivel, QString(TagInicio), item));
}

bool TLeitor::Achar(int nivel, QLatin1String TagInicio, int item) {
    // More than a test: a hit moves the level and the current group just as Extrai does, and a
    // miss leaves no current group.
    return ExtraiElemento(nivel, QString(TagInicio), item) >= 0;
}

void TLeitor::LimitarAoGrupo() {
    // The levels index FArvore, so a group from SetGrupo, which lives in the other tree, cannot
    // become level 0.
    if (FGrupo < 0 || FGrupoAvulso)
        return;
    FNiveis.fill(kNenhum);
    // From here on a search at level 1 stays inside this group, until SetArquivo starts a new
    // document.
    FNiveis[0] = FGrupo;
    FUltimas.fill(TUltimaBusca());
}

int TLeitor::ExtraiElemento(int nivel, QStringView TagInicio, int item) {
    if (nivel < 1 || nivel >= NumeroNiveis)
        throw EVorstalError(
            QStringLiteral("Nível %1 inválido na leitura do XML (1 a 9).").arg(nivel));
    LerArquivo();
    // The group is dropped before the search, so after a miss the Campo methods find nothing
    // rather than fields of the earlier element. The entry in FNiveis is replaced only by a hit.
    FGrupo = kNenhum;
    FGrupoAvulso = false;
    const int pai = FNiveis[size_t(nivel - 1)];
    const QStringView nome = NomeLocal(TagInicio);
    if (pai == kNenhum || nome.isEmpty() || item < 1)
        return -1;
    const int ate = pai == kDocumento ? FArvore.Quantidade() : FArvore.Fim(pai);
    // A walk over items 1, 2, 3 ... of one name goes on from the item found last.
    TUltimaBusca& ultima = FUltimas[size_t(nivel)];
    int achado = -1;
    int contados = 0;
    // Starts after the parent itself; the limit is exclusive.
    int desde = pai + 1;
    // If item 2 was found at index 40 and item 3 is wanted, counting resumes at 2 from index 41
    // and needs one search. The same or a lower item, another name or another parent starts over.
    if (ultima.Pai == pai && ultima.Nome == nome && ultima.Item < item && ultima.Achado >= 0) {
        contados = ultima.Item;
        desde = ultima.Achado + 1;
    }
    while (contados < item) {
        achado = FArvore.Procurar(nome, desde, ate);
        if (achado < 0)
            break;
        ++contados;
        desde = achado + 1;
    }
    if (achado < 0)
        return -1;
    // Saved on a hit only, so a walk that runs past the last item keeps its place.
    ultima.Pai = pai;
    ultima.Nome = nome.toString();
    ultima.Item = item;
    ultima.Achado = achado;
    FNiveis[size_t(nivel)] = achado;
    FGrupo = achado;
    return achado;
}

int TLeitor::ElementoCampo(QStringView Nome) const {
    if (FGrupo < 0)
        return -1;
    const TArvoreXml& arvore = ArvoreGrupo();
    // The range begins at the group itself, so its own tag can be read as a field. Case is ignored
    // and the first match wins.
    return arvore.Procurar(NomeLocal(Nome), FGrupo, arvore.Fim(FGrupo), Qt::CaseInsensitive);
}

QStringView TLeitor::ConteudoCampo(QStringView Nome) {
    const int elemento = ElementoCampo(Nome);
    if (elemento < 0)
        return {};
    // A view into the tree's text, to be used before the tree is cleared or read again.
    return Aparado(ArvoreGrupo().Texto(elemento));
}

bool TLeitor::Existe(QLatin1String TAG) {
    return ElementoCampo(QString(TAG)) >= 0;
}

QVariant TLeitor::Campo(TTipoCampoLayout Tipo, const QString& TAG) {
    const QStringView conteudo = ConteudoCampo(TAG);
    switch (Tipo) {
        case tclInteger:
            return DoElemento(TAG, [&] { return ConteudoInteiro(conteudo); });
        case tclString:
        case tclValorFixo:
            return ConteudoTexto(conteudo);
        case tclCurrency:
        case tclDouble:
            // CampoNumero already names the element in its errors, so it needs no DoElemento here.
            return CampoNumero(TAG);
        case tclDate:
            return QVariant::fromValue(DoElemento(TAG, [&] { return ConteudoData(conteudo); }));
        default:
            GravarLog(tlAlerta,
                      QStringLiteral("Tag <") + Maiusculas(Aparar(TAG)) +
                          QStringLiteral("> com conteúdo inválido. ") + conteudo.toString(),
                      true);
            return QVariant();
    }
}

int TLeitor::CampoInteiro(const QString& TAG) {
    return DoElemento(TAG, [&] { return ConteudoInteiro(ConteudoCampo(TAG)); });
}

QString TLeitor::CampoTexto(const QString& TAG) {
    return ConteudoTexto(ConteudoCampo(TAG));
}

QString TLeitor::CampoFixo(const QString& TAG) {
    return ConteudoTexto(ConteudoCampo(TAG));
}

double TLeitor::CampoNumero(const QString& TAG) {
    // An element absent is no value; one present holds a number of the layout, empty or not.
    if (ElementoCampo(TAG) < 0)
        return 0;
    return DoElemento(TAG, [&] {
        // The number of decimals accepted depends on the tag's local name, without prefix.
        return ValorXml::NumeroTexto(ConteudoCampo(TAG), ValorXml::DecimaisMaximos(NomeLocal(TAG)));
    });
}

double TLeitor::CampoNumeroExigido(const QString& TAG) {
    // CampoNumero returns 0 for an absent element; this check makes absence an error instead.
    if (ElementoCampo(TAG) < 0)
        throw EConversaoXml(
            ValorXml::Motivo(NomeLocal(TAG).toString(), QStringLiteral("ausente no documento.")));
    return CampoNumero(TAG);
}

TDateTime TLeitor::CampoData(const QString& TAG) {
    return DoElemento(TAG, [&] { return ConteudoData(ConteudoCampo(TAG)); });
}

int TLeitor::CampoInteiro(QLatin1String TAG) {
    return CampoInteiro(QString(TAG));
}

QString TLeitor::CampoTexto(QLatin1String TAG) {
    return CampoTexto(QString(TAG));
}

QString TLeitor::CampoFixo(QLatin1String TAG) {
    return CampoFixo(QString(TAG));
}

double TLeitor::CampoNumero(QLatin1String TAG) {
    return CampoNumero(QString(TAG));
}

TDateTime TLeitor::CampoData(QLatin1String TAG) {
    return CampoData(QString(TAG));
}

QString TLeitor::CampoCNPJCPF() {
    const QString cnpj = CampoTexto(QStringLiteral("CNPJ"));
    // CNPJ has precedence; CPF is read when CNPJ is absent or blank.
    if (!Aparar(cnpj).isEmpty())
        return cnpj;
    return CampoTexto(QStringLiteral("CPF"));
}

QVariant TLeitor::Atributo(const QString& pAtributo) {
    const QStringView nome = Aparado(pAtributo);
    if (FGrupo < 0 || nome.isEmpty())
        return QString();
    const TArvoreXml& arvore = ArvoreGrupo();
    // Looks at the group first and then at the elements inside it.
    for (int i = FGrupo; i < arvore.Fim(FGrupo); ++i) {
        const QStringView valor = arvore.Atributo(i, nome);
        // Null means the attribute is absent; one that is present but empty ends the search with
        // an empty text.
        if (!valor.isNull())
            return Aparado(valor).toString();
    }
    return QString();
}

int TLeitor::PosLast(const QString& SubStr, const QString& S) {
    if (SubStr.isEmpty())
        return 0;
    // Positions count from 1, so the -1 of a miss becomes 0: "b" in "abcb" gives 4.
    return int(S.lastIndexOf(SubStr) + 1);
}

int TLeitor::RetornarPosEx(const QString& SubStr, const QString& S, unsigned int Offset) {
    if (SubStr.isEmpty())
        return 0;
    // Offset counts from 1 too, and 0 is treated as 1. For "a" in "banana" from 3, the search
    // starts at index 2, hits index 3 and returns 4.
    const qsizetype desde = Offset > 1 ? qsizetype(Offset) - 1 : 0;
    if (desde > S.size())
        return 0;
    return int(S.indexOf(SubStr, desde) + 1);
}
