#include "U_LeitorXml.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "U_Formatacao.h"
#include "U_TextoIni.h"
#include "U_TextoXml.h"
#include "U_Win1252.h"

using TextoXml::Aparar;
using TextoXml::Maiusculas;

namespace {

// A tag's name trimmed as Aparar trims and, when Maiusculo, upper-cased as Maiusculas does.
using TNomeTag = QVarLengthArray<QChar, 64>;

template <typename Vista>
TNomeTag NomeTag(Vista Tag, bool Maiusculo) {
    qsizetype de = 0;
    qsizetype ate = Tag.size();
    while (de < ate && Tag[de].unicode() <= 32)
        ++de;
    while (ate > de && Tag[ate - 1].unicode() <= 32)
        --ate;
    TNomeTag nome;
    nome.reserve(ate - de);
    for (qsizetype i = de; i < ate; ++i) {
        char16_t c = Tag[i].unicode();
        if (Maiusculo && c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        nome.append(QChar(c));
    }
    return nome;
}

QStringView Vista(const TNomeTag& Nome) {
    return QStringView(Nome.constData(), Nome.size());
}

// "<" or "</", the name and Final, written once.
TNomeTag Marca(QStringView Nome, bool Fechamento, QChar Final) {
    TNomeTag t;
    t.reserve(Nome.size() + 3);
    t.append(QLatin1Char('<'));
    if (Fechamento)
        t.append(QLatin1Char('/'));
    t.append(Nome.data(), Nome.size());
    t.append(Final);
    return t;
}

// The conversions of Campo, on the content found.
int ConteudoInteiro(QStringView Conteudo) {
    qint64 v = 0;
    for (QChar c : Conteudo) {
        if (c < u'0' || c > u'9')
            continue;
        v = v * 10 + (c.unicode() - u'0');
        if (v > std::numeric_limits<int>::max())
            throw EConversaoXml(
                QStringLiteral("'%1' não é um valor inteiro válido.").arg(Conteudo));
    }
    return int(v);
}

QString ConteudoTexto(QStringView Conteudo) {
    // Without an ampersand there is nothing to decode.
    if (std::find(Conteudo.begin(), Conteudo.end(), QLatin1Char('&')) == Conteudo.end())
        return Aparar(Conteudo.toString());
    return TLeitor::DecodificarEntidades(Conteudo.toString());
}

double ConteudoNumero(QStringView Conteudo) {
    // The number is read with "." as its decimal separator whatever the machine's locale. Digits
    // with at most one "." are read straight from the text they give, "0" in front: the same
    // text the general reading hands to the number conversion.
    QVarLengthArray<char, 64> ascii;
    ascii.append('0');
    bool simples = true;
    bool ponto = false;
    for (QChar c : Conteudo) {
        if (c >= u'0' && c <= u'9') {
            ascii.append(char(c.unicode()));
        } else if (c == u'.' && !ponto) {
            ponto = true;
            ascii.append('.');
        } else {
            simples = false;
            break;
        }
    }
    if (simples) {
        double v = 0;
        const auto r = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), v);
        if (r.ec == std::errc() && r.ptr == ascii.constData() + ascii.size() && std::isfinite(v))
            return v;
    }
    QString numero = QLatin1Char('0') + Conteudo.toString();
    const qsizetype separador = numero.indexOf(QLatin1Char('.'));
    if (separador >= 0)
        numero[separador] = QLatin1Char(',');
    double v = 0;
    if (!TryStrToFloat(numero, v))
        throw EConversaoXml(QStringLiteral("'%1' não é um número válido.").arg(Conteudo));
    return v;
}

// A non-empty text of digits 0 to 9 as an int; EConversaoXml otherwise.
int ParteDataVista(QStringView Parte, QStringView Conteudo) {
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
    const int ano = ParteDataVista(Conteudo.mid(0, 4), Conteudo);
    const int mes = ParteDataVista(Conteudo.mid(5, 2), Conteudo);
    const int dia = ParteDataVista(Conteudo.mid(8, 2), Conteudo);
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        throw EConversaoXml(QStringLiteral("'%1' não é uma data válida.").arg(Conteudo));
    return TDateTime::FromQDate(data);
}

int ValorHex(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

}  // namespace

TLeitor::TLeitor(QObject* parent) : TClasseBasica(parent) {}

TLeitor::~TLeitor() = default;

void TLeitor::SetArquivo(const QString& Valor) {
    FArquivo = Valor;
    FMarcasNiveis[0].Esquecer();
}

void TLeitor::SetGrupo(const QString& Valor) {
    FGrupo = Valor;
    FMarcasGrupo.Esquecer();
}

QString TLeitor::Nivel(int nivel) const {
    return nivel >= 0 && nivel < NumeroNiveis ? FNiveis[size_t(nivel)] : QString();
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo) {
    QFile arquivo(CaminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(
            QStringLiteral("Não foi possível abrir o arquivo %1.").arg(CaminhoArquivo),
            arquivo.errorString());
    const QByteArray bytes = arquivo.readAll();
    QString texto;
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

QString TLeitor::Extrai(int nivel, const QString& TagInicio, const QString& TagFim, int item) {
    return ExtraiVista(nivel, TagInicio, TagFim, item);
}

QString TLeitor::Extrai(int nivel, QLatin1String TagInicio, int item) {
    const TNomeTag tag = NomeTag(TagInicio, false);
    return ExtraiVista(nivel, Vista(tag), QStringView(), item);
}

QString TLeitor::ExtraiVista(int nivel, QStringView TagInicio, QStringView TagFim, int item) {
    if (nivel < 1 || nivel >= NumeroNiveis)
        throw EVorstalError(
            QStringLiteral("Nível %1 inválido na leitura do XML (1 a 9).").arg(nivel));
    FNiveis[0] = FArquivo;
    const TNomeTag nomeInicio = NomeTag(TagInicio, false);
    const QStringView inicio = Vista(nomeInicio);
    const TNomeTag nomeFim = NomeTag(TagFim, false);
    const QStringView fim = nomeFim.isEmpty() ? inicio : Vista(nomeFim);

    const QString& texto = FNiveis[size_t(nivel - 1)];
    TMarcasXml& marcas = FMarcasNiveis[size_t(nivel - 1)];
    SetGrupo(QString());

    // Each search finds the first occurrence of its text from a position on, within a limit:
    // through the tags of the level's text, or, for a name that holds ">" and so is no single
    // tag, by searching the text itself.
    const bool porMarcas = TMarcasXml::SemMaior(inicio) && TMarcasXml::SemMaior(fim);
    if (porMarcas && !marcas.Indexado())
        marcas.Indexar(texto);
    const auto buscar = [&](QStringView Nome, bool Barra, QChar Final, qsizetype De,
                            qsizetype Ate) -> qsizetype {
        if (porMarcas)
            return Final == u'>' ? marcas.Primeira(Nome, De, Ate, Barra)
                                 : marcas.PrimeiraSeguida(Nome, Final, De, Ate, Barra);
        const qsizetype p =
            QStringView(texto).left(Ate).indexOf(Vista(Marca(Nome, Barra, Final)), De);
        return p;
    };

    // The groups before the item-th one are skipped by their closing tags alone; the walk keeps
    // an offset instead of copying what is left.
    const qsizetype tamanhoFechamento = fim.size() + 3;
    qsizetype desde = 0;
    for (int i = 1; i < item; ++i) {
        const qsizetype p = buscar(fim, true, QLatin1Char('>'), desde, texto.size());
        desde = p >= 0 ? p + tamanhoFechamento : desde + fim.size() + 2;
        desde = std::min(desde, texto.size());
    }

    // The text up to the first closing tag and the character after it.
    const qsizetype p = buscar(fim, true, QLatin1Char('>'), desde, texto.size());
    const qsizetype tamanho = p >= 0 ? p - desde + tamanhoFechamento + 1 : fim.size() + 3;
    const qsizetype ateCorte = std::min(texto.size(), desde + tamanho);

    // The opening tag followed by ">", a blank or a colon, in that order of preference.
    qsizetype abertura = buscar(inicio, false, QLatin1Char('>'), desde, ateCorte);
    if (abertura < 0)
        abertura = buscar(inicio, false, QLatin1Char(' '), desde, ateCorte);
    if (abertura < 0)
        abertura = buscar(inicio, false, QLatin1Char(':'), desde, ateCorte);
    if (abertura < 0)
        return QString();

    qsizetype fecha = buscar(fim, true, QLatin1Char('>'), abertura, ateCorte);
    if (fecha < 0)
        fecha = buscar(fim, true, QLatin1Char(':'), abertura, ateCorte);
    QString resultado;
    if (fecha >= 0) {
        // Trailing blanks dropped as ApararDireita drops them, copied once.
        while (fecha > abertura && texto[fecha - 1].unicode() <= 32)
            --fecha;
        resultado = QStringView(texto).mid(abertura, fecha - abertura).toString();
    }
    FNiveis[size_t(nivel)] = resultado;
    FMarcasNiveis[size_t(nivel)].Esquecer();
    SetGrupo(resultado);
    return resultado;
}

QStringView TLeitor::ConteudoCampo(QStringView Nome) {
    qsizetype p = -1;
    qsizetype fim = -1;
    if (TMarcasXml::SemMaior(Nome)) {
        if (!FMarcasGrupo.Indexado())
            FMarcasGrupo.Indexar(FGrupo);
        p = FMarcasGrupo.Primeira(Nome, 0, FGrupo.size(), false, true);
        if (p < 0)
            return {};
        fim = FMarcasGrupo.Primeira(Nome, 0, FGrupo.size(), true, true);
    } else {
        // A name holding ">" is not one tag of the walk: the group is searched for it.
        const QString maiusculo = Maiusculas(FGrupo);
        p = maiusculo.indexOf(Vista(Marca(Nome, false, QLatin1Char('>'))));
        if (p < 0)
            return {};
        fim = maiusculo.indexOf(Vista(Marca(Nome, true, QLatin1Char('>'))));
    }
    const qsizetype inicio = p + Nome.size() + 2;
    // The closing tag is searched from the start of the group.
    if (fim < inicio)
        return {};
    // Trimmed as Aparar trims.
    qsizetype de = inicio;
    qsizetype ate = fim;
    while (de < ate && FGrupo[de].unicode() <= 32)
        ++de;
    while (ate > de && FGrupo[ate - 1].unicode() <= 32)
        --ate;
    return QStringView(FGrupo).mid(de, ate - de);
}

QVariant TLeitor::Campo(TTipoCampoLayout Tipo, const QString& TAG) {
    const QStringView conteudo = ConteudoCampo(Vista(NomeTag(QStringView(TAG), true)));
    switch (Tipo) {
        case tclInteger:
            return ConteudoInteiro(conteudo);
        case tclString:
            return ConteudoTexto(conteudo);
        case tclCurrency:
        case tclDouble:
            return ConteudoNumero(conteudo);
        case tclDate:
            return QVariant::fromValue(ConteudoData(conteudo));
        case tclValorFixo:
            return conteudo.toString();
        default:
            GravarLog(tlAlerta,
                      QStringLiteral("Tag <") + Maiusculas(Aparar(TAG)) +
                          QStringLiteral("> com conteúdo inválido. ") + conteudo.toString(),
                      true);
            return QVariant();
    }
}

int TLeitor::CampoInteiro(const QString& TAG) {
    return ConteudoInteiro(ConteudoCampo(Vista(NomeTag(QStringView(TAG), true))));
}

QString TLeitor::CampoTexto(const QString& TAG) {
    return ConteudoTexto(ConteudoCampo(Vista(NomeTag(QStringView(TAG), true))));
}

QString TLeitor::CampoFixo(const QString& TAG) {
    return ConteudoCampo(Vista(NomeTag(QStringView(TAG), true))).toString();
}

double TLeitor::CampoNumero(const QString& TAG) {
    return ConteudoNumero(ConteudoCampo(Vista(NomeTag(QStringView(TAG), true))));
}

TDateTime TLeitor::CampoData(const QString& TAG) {
    return ConteudoData(ConteudoCampo(Vista(NomeTag(QStringView(TAG), true))));
}

int TLeitor::CampoInteiro(QLatin1String TAG) {
    return ConteudoInteiro(ConteudoCampo(Vista(NomeTag(TAG, true))));
}

QString TLeitor::CampoTexto(QLatin1String TAG) {
    return ConteudoTexto(ConteudoCampo(Vista(NomeTag(TAG, true))));
}

QString TLeitor::CampoFixo(QLatin1String TAG) {
    return ConteudoCampo(Vista(NomeTag(TAG, true))).toString();
}

double TLeitor::CampoNumero(QLatin1String TAG) {
    return ConteudoNumero(ConteudoCampo(Vista(NomeTag(TAG, true))));
}

TDateTime TLeitor::CampoData(QLatin1String TAG) {
    return ConteudoData(ConteudoCampo(Vista(NomeTag(TAG, true))));
}

QString TLeitor::CampoCNPJCPF() {
    const QString cnpj = CampoTexto(QStringLiteral("CNPJ"));
    if (!Aparar(cnpj).isEmpty())
        return cnpj;
    return CampoTexto(QStringLiteral("CPF"));
}

QVariant TLeitor::Atributo(const QString& pAtributo) {
    const QString nome = Aparar(pAtributo);
    const qsizetype p = FGrupo.indexOf(nome);
    // Without the name the text is taken from the position its length gives.
    const qsizetype desde = nome.isEmpty() ? 0 : p >= 0 ? p + nome.size() : nome.size() - 1;
    QString texto = Aparar(FGrupo.mid(desde));
    const qsizetype aspas = texto.indexOf(QLatin1Char('"'));
    texto = Aparar(texto.mid(aspas + 1));
    const qsizetype fecha = texto.indexOf(QLatin1Char('"'));
    texto = fecha >= 0 ? texto.left(fecha) : QString();
    return DecodificarEntidades(texto);
}

int TLeitor::PosLast(const QString& SubStr, const QString& S) {
    if (SubStr.isEmpty())
        return 0;
    return int(S.lastIndexOf(SubStr) + 1);
}

int TLeitor::RetornarPosEx(const QString& SubStr, const QString& S, unsigned int Offset) {
    if (SubStr.isEmpty())
        return 0;
    const qsizetype desde = Offset > 1 ? qsizetype(Offset) - 1 : 0;
    if (desde > S.size())
        return 0;
    return int(S.indexOf(SubStr, desde) + 1);
}

QString TLeitor::DecodificarEntidades(const QString& Texto) {
    QString t = Texto;
    // In this order, so an escaped entity written with an escaped ampersand is decoded twice.
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // Each pass replaces a reference by a shorter text, so the loop ends.
    for (qsizetype p = t.indexOf(QLatin1String("&#x")); p >= 0;
         p = t.indexOf(QLatin1String("&#x"))) {
        const qsizetype fim = t.indexOf(QLatin1Char(';'), p);
        const QString referencia = fim >= 0 ? t.mid(p, fim - p + 1) : t.mid(p);
        QString digitos = referencia;
        digitos.remove(QLatin1String("&#x"));
        digitos.remove(QLatin1Char(';'));
        t.replace(referencia, HexParaTexto(digitos));
    }
    return Aparar(t);
}

QString TLeitor::HexParaTexto(const QString& Hex) {
    QString r;
    for (qsizetype i = 0; i < Hex.size(); i += 2) {
        int codigo = 0;
        for (qsizetype j = i; j < std::min(i + 2, Hex.size()); ++j) {
            const int v = ValorHex(Hex[j]);
            if (v < 0)
                throw EConversaoXml(
                    QStringLiteral("'%1' não é um valor hexadecimal válido.").arg(Hex));
            codigo = codigo * 16 + v;
        }
        r += QChar(codigo);
    }
    return r;
}
