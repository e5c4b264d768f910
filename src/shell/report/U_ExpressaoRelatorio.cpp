/*
 * Splits the texts of a report template into literal pieces and bracketed expressions, and turns
 * values into display text. Analisar scans the text and passes the inside of each pair of brackets
 * to a small parser, which classifies it as a field, a sum of a field, a system variable or a
 * plain variable. Formatar works apart from that: given a value, an optional format and an
 * optional field, it picks the formatting routine by the value's type. Malformed expressions raise
 * EVorstalError with the full template text in the message.
 */
#include "U_ExpressaoRelatorio.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_MascaraEdicao.h"
#include "U_TiposBasicos.h"
#include "U_VorstalException.h"

namespace {

// Declared noreturn, so the callers can go on after their checks without an else branch.
[[noreturn]] void Erro(const QString& texto, const QString& detalhe) {
    throw EVorstalError(
        QStringLiteral("Expressão inválida no texto \"%1\" do modelo de relatório.").arg(texto),
        detalhe);
}

TVariavelSistema VariavelSistema(const QString& nome) {
    static const struct {
        const char* nome;
        TVariavelSistema v;
    } kNomes[] = {{"PAGINA#", TVariavelSistema::Pagina},
                  {"TOTAL_PAGINAS#", TVariavelSistema::TotalPaginas},
                  {"LINHA#", TVariavelSistema::Linha},
                  {"DATA#", TVariavelSistema::Data},
                  {"HORA#", TVariavelSistema::Hora}};
    for (const auto& n : kNomes)
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
            return n.v;
    return TVariavelSistema::Nenhuma;
}

// Parses the inside of one pair of brackets. The order of the tests matters: format, sum, field,
// system variable, and whatever is left is a variable whose name is not checked here.
TTrechoTexto Expressao(const QString& texto, QString corpo) {
    TTrechoTexto t;
    // Cut off first, so that dots or parentheses in the format are not read as part of the
    // expression. "Itens.Valor|0.00" gives the body "Itens.Valor" and the format "0.00", kept
    // untrimmed.
    const int barra = corpo.indexOf(QLatin1Char('|'));
    if (barra >= 0) {
        t.Formato = corpo.mid(barra + 1);
        corpo.truncate(barra);
    }
    corpo = corpo.trimmed();
    if (corpo.isEmpty())
        Erro(texto, QStringLiteral("expressão vazia"));
    if (corpo.startsWith(QLatin1String("SOMA("), Qt::CaseInsensitive)) {
        if (!corpo.endsWith(QLatin1Char(')')))
            Erro(texto, QStringLiteral("falta o \")\" que fecha a soma: %1").arg(corpo));
        // Skips the 5 characters of "SOMA(" and the closing parenthesis: "SOMA(Itens.Valor)" has
        // 17, so 11 are taken. The format was already removed from the body, so it is put back on
        // the result below.
        TTrechoTexto soma = Expressao(texto, corpo.mid(5, corpo.size() - 6));
        if (soma.Tipo != TTrechoTexto::Campo)
            Erro(texto, QStringLiteral("a soma precisa de um campo: %1").arg(corpo));
        soma.Soma = true;
        soma.Formato = t.Formato;
        return soma;
    }
    // The first dot parts data set and field, so later dots belong to the field name. A leading
    // dot does not count as a field reference.
    const int ponto = corpo.indexOf(QLatin1Char('.'));
    if (ponto > 0) {
        t.Tipo = TTrechoTexto::Campo;
        t.DataSet = corpo.left(ponto).trimmed();
        QString campo = corpo.mid(ponto + 1).trimmed();
        // The size test keeps a lone quote from passing as both the opening and the closing one.
        if (campo.size() >= 2 && campo.startsWith(QLatin1Char('"')) &&
            campo.endsWith(QLatin1Char('"')))
            campo = campo.mid(1, campo.size() - 2);
        if (campo.isEmpty() || campo.contains(QLatin1Char('"')))
            Erro(texto, QStringLiteral("referência de campo mal formada: %1").arg(corpo));
        t.Texto = campo;
        return t;
    }
    if (corpo.endsWith(QLatin1Char('#'))) {
        t.Tipo = TTrechoTexto::Sistema;
        t.VarSistema = VariavelSistema(corpo);
        if (t.VarSistema == TVariavelSistema::Nenhuma)
            Erro(texto, QStringLiteral("variável %1 desconhecida").arg(corpo));
        // Stored in upper case, since the lookup ignores case.
        t.Texto = corpo.toUpper();
        return t;
    }
    t.Tipo = TTrechoTexto::Variavel;
    t.Texto = corpo;
    return t;
}

// Default text for a value with no format and no field to ask.
QString TextoSemCampo(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QDate:
            return DateToStr(v.toDate());
        case QMetaType::QDateTime:
            return DateTimeToStr(v.toDateTime());
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::Double:
        case QMetaType::Float:
            return FloatToStr(v.toDouble());
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            break;
    }
    // The ids of these registered types are not constants usable as case labels, hence the
    // separate tests.
    if (v.typeId() == qMetaTypeId<Currency>())
        return CurrToStr(v.value<Currency>());
    if (v.typeId() == qMetaTypeId<TDateTime>())
        return DateTimeToStr(v.value<TDateTime>().ToQDateTime());
    return v.toString();
}

}  // namespace

namespace ExpressaoRelatorio {

// "Total: [Itens.Valor] [[kg]" gives the literal "Total: ", a field and the literal " [kg]". A
// "[[" stands for one bracket, and a "]" outside an expression is ordinary text. An empty text
// gives an empty list.
std::vector<TTrechoTexto> Analisar(const QString& texto) {
    std::vector<TTrechoTexto> trechos;
    QString literal;
    auto fecharLiteral = [&] {
        if (!literal.isEmpty()) {
            TTrechoTexto t;
            t.Texto = literal;
            trechos.push_back(std::move(t));
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            continue;
        }
        if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // The first "]" ends the expression, so neither a field name nor a format can contain one.
        const qsizetype fim = texto.indexOf(QLatin1Char(']'), i + 1);
        if (fim < 0)
            Erro(texto, QStringLiteral("falta o \"]\" que fecha a expressão"));
        // The literal collected so far must be stored before the expression to keep the pieces in
        // text order.
        fecharLiteral();
        trechos.push_back(Expressao(texto, texto.mid(i + 1, fim - i - 1)));
        i = fim;
    }
    fecharLiteral();
    return trechos;
}

// Null or invalid values give an empty text. The field is consulted only when no format is given;
// an explicit format takes precedence over it.
QString Formatar(const QVariant& valor, const QString& formato, const TField* campo) {
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (formato.isEmpty())
        return campo != nullptr ? campo->TextoExibicao(valor) : TextoSemCampo(valor);
    const int tipo = valor.typeId();
    if (tipo == qMetaTypeId<Currency>())
        return FormatCurr(formato, valor.value<Currency>());
    if (tipo == qMetaTypeId<TDateTime>())
        return FormatDateTime(formato, valor.value<TDateTime>());
    switch (tipo) {
        case QMetaType::QDate:
            return FormatDateTime(formato, DataHoraParede(valor.toDate()));
        case QMetaType::QDateTime:
            return FormatDateTime(formato, valor.toDateTime());
        case QMetaType::QTime:
            // A bare time is placed on 30 December 1899, day zero of TDateTime, because the
            // formatter expects a full date and time.
            return FormatDateTime(formato, DataHoraParede(QDate(1899, 12, 30), valor.toTime()));
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Double:
        case QMetaType::Float:
            return FormatFloat(formato, valor.toDouble());
        default:
            break;
    }
    // Remaining types, strings and booleans included, are turned into text and the format is
    // applied as a mask.
    return FormatMaskText(formato, valor.toString());
}

}  // namespace ExpressaoRelatorio
