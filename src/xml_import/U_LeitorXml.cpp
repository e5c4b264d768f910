#include "U_LeitorXml.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>
#include <QVarLengthArray>
#include <limits>

#include "U_Formatacao.h"
#include "U_TextoIni.h"
#include "U_TextoXml.h"
#include "U_Win1252.h"

using TextoXml::Aparar;
using TextoXml::Maiusculas;

namespace {

// A number of digits 0 to 9 only, as an int; EConversaoXml when it does not fit.
int InteiroDeDigitos(const QString& Digitos, const QString& Original) {
    qint64 v = 0;
    for (QChar c : Digitos) {
        v = v * 10 + (c.unicode() - u'0');
        if (v > std::numeric_limits<int>::max())
            throw EConversaoXml(
                QStringLiteral("'%1' não é um valor inteiro válido.").arg(Original));
    }
    return int(v);
}

// A non-empty text of digits 0 to 9 as an int; EConversaoXml otherwise.
int ParteData(const QString& Parte, const QString& Conteudo) {
    bool digitos = !Parte.isEmpty();
    for (QChar c : Parte)
        digitos = digitos && c >= u'0' && c <= u'9';
    if (!digitos)
        throw EConversaoXml(QStringLiteral("'%1' não é uma data válida.").arg(Conteudo));
    return InteiroDeDigitos(Parte, Conteudo);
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

void TLeitor::SetGrupo(const QString& Valor) {
    FGrupo = Valor;
    FGrupoMaiusculoValido = false;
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
    if (nivel < 1 || nivel >= NumeroNiveis)
        throw EVorstalError(
            QStringLiteral("Nível %1 inválido na leitura do XML (1 a 9).").arg(nivel));
    FNiveis[0] = FArquivo;
    const QString inicio = Aparar(TagInicio);
    QString fim = Aparar(TagFim);
    if (fim.isEmpty())
        fim = inicio;
    const QString fechamento = QStringLiteral("</") + fim + QLatin1Char('>');

    const QString& texto = FNiveis[size_t(nivel - 1)];
    SetGrupo(QString());

    // The groups before the item-th one are skipped by their closing tags alone; the walk keeps
    // an offset instead of copying what is left.
    qsizetype desde = 0;
    for (int i = 1; i < item; ++i) {
        const qsizetype p = texto.indexOf(fechamento, desde);
        desde = p >= 0 ? p + fechamento.size() : desde + fim.size() + 2;
        desde = std::min(desde, texto.size());
    }

    // The text up to the first closing tag and the character after it.
    const qsizetype p = texto.indexOf(fechamento, desde);
    const qsizetype tamanho = p >= 0 ? p - desde + fechamento.size() + 1 : fim.size() + 3;
    const QStringView corte = QStringView(texto).mid(desde, tamanho);

    qsizetype abertura = corte.indexOf(QStringLiteral("<") + inicio + QLatin1Char('>'));
    if (abertura < 0)
        abertura = corte.indexOf(QStringLiteral("<") + inicio + QLatin1Char(' '));
    if (abertura < 0)
        abertura = corte.indexOf(QStringLiteral("<") + inicio + QLatin1Char(':'));
    if (abertura < 0)
        return QString();

    const QStringView grupo = corte.mid(abertura);
    qsizetype fecha = grupo.indexOf(fechamento);
    if (fecha < 0)
        fecha = grupo.indexOf(QStringLiteral("</") + fim + QLatin1Char(':'));
    const QString resultado =
        fecha >= 0 ? TextoXml::ApararDireita(grupo.left(fecha).toString()) : QString();
    FNiveis[size_t(nivel)] = resultado;
    SetGrupo(resultado);
    return resultado;
}

const QString& TLeitor::GrupoMaiusculo() {
    if (!FGrupoMaiusculoValido) {
        FGrupoMaiusculo = Maiusculas(FGrupo);
        FGrupoMaiusculoValido = true;
    }
    return FGrupoMaiusculo;
}

QString TLeitor::ConteudoCampo(const QString& TAG) {
    // The tag trimmed and upper-cased as Aparar and Maiusculas do, written once as "<TAG></TAG>"
    // on the stack: the opening and the closing tag are views of it.
    QStringView tag(TAG);
    while (!tag.isEmpty() && tag.front().unicode() <= 32)
        tag = tag.mid(1);
    while (!tag.isEmpty() && tag.back().unicode() <= 32)
        tag.chop(1);
    const qsizetype n = tag.size();
    QVarLengthArray<QChar, 96> tags(2 * n + 5);
    QChar* t = tags.data();
    t[0] = u'<';
    t[n + 1] = u'>';
    t[n + 2] = u'<';
    t[n + 3] = u'/';
    t[2 * n + 4] = u'>';
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = tag[i];
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
        t[i + 1] = c;
        t[n + 4 + i] = c;
    }
    const QStringView abertura(t, n + 2);
    const QStringView fechamento(t + n + 2, n + 3);
    const QString& maiusculo = GrupoMaiusculo();
    const qsizetype p = maiusculo.indexOf(abertura);
    if (p < 0)
        return QString();
    const qsizetype inicio = p + abertura.size();
    // The closing tag is searched from the start of the group.
    const qsizetype fim = maiusculo.indexOf(fechamento);
    if (fim < inicio)
        return QString();
    // Trimmed as Aparar trims, cut from the group once.
    qsizetype de = inicio;
    qsizetype ate = fim;
    while (de < ate && FGrupo[de].unicode() <= 32)
        ++de;
    while (ate > de && FGrupo[ate - 1].unicode() <= 32)
        --ate;
    return FGrupo.mid(de, ate - de);
}

QVariant TLeitor::Campo(TTipoCampoLayout Tipo, const QString& TAG) {
    const QString conteudo = ConteudoCampo(TAG);
    switch (Tipo) {
        case tclInteger:
            return InteiroDeDigitos(QLatin1Char('0') + TextoXml::SomenteDigitos(conteudo),
                                    conteudo);
        case tclString:
            return DecodificarEntidades(conteudo);
        case tclCurrency:
        case tclDouble: {
            // The number is read with "." as its decimal separator whatever the machine's locale.
            QString numero = QLatin1Char('0') + conteudo;
            const qsizetype ponto = numero.indexOf(QLatin1Char('.'));
            if (ponto >= 0)
                numero[ponto] = QLatin1Char(',');
            double v = 0;
            if (!TryStrToFloat(numero, v))
                throw EConversaoXml(QStringLiteral("'%1' não é um número válido.").arg(conteudo));
            return v;
        }
        case tclDate: {
            if (conteudo.isEmpty())
                return QVariant::fromValue(TDateTime());
            const int ano = ParteData(conteudo.mid(0, 4), conteudo);
            const int mes = ParteData(conteudo.mid(5, 2), conteudo);
            const int dia = ParteData(conteudo.mid(8, 2), conteudo);
            const QDate data(ano, mes, dia);
            if (!data.isValid())
                throw EConversaoXml(QStringLiteral("'%1' não é uma data válida.").arg(conteudo));
            return QVariant::fromValue(TDateTime::FromQDate(data));
        }
        case tclValorFixo:
            return conteudo;
        default:
            GravarLog(tlAlerta,
                      QStringLiteral("Tag <") + Maiusculas(Aparar(TAG)) +
                          QStringLiteral("> com conteúdo inválido. ") + conteudo,
                      true);
            return QVariant();
    }
}

int TLeitor::CampoInteiro(const QString& TAG) {
    return Campo(tclInteger, TAG).toInt();
}

QString TLeitor::CampoTexto(const QString& TAG) {
    return Campo(tclString, TAG).toString();
}

QString TLeitor::CampoFixo(const QString& TAG) {
    return Campo(tclValorFixo, TAG).toString();
}

double TLeitor::CampoNumero(const QString& TAG) {
    return Campo(tclDouble, TAG).toDouble();
}

TDateTime TLeitor::CampoData(const QString& TAG) {
    return Campo(tclDate, TAG).value<TDateTime>();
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
