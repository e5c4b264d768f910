#include "U_DoctoFiscalSQL.h"

#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace DoctoFiscalSQL {

namespace {

// The field of the column: the same dataset is asked for each of its columns, row after row (an
// import's row has a hundred of them), so the place of each name is learnt once per dataset and
// checked on each use instead of searched for among every field.
TField* ProcurarCampo(TClientDataSet* DataSet, const QString& Campo) {
    struct TPosicao {
        int Indice = -1;
        QString Nome;  // the field's own name text, kept to recognise the field on later rows
    };
    struct TPosicoes {
        const TClientDataSet* DataSet = nullptr;
        int Campos = -1;
        QHash<QString, TPosicao> Posicao;  // by lower-case name
    };
    thread_local TPosicoes p;
    const int n = DataSet->FieldCount();
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (p.DataSet != DataSet || p.Campos != n || tentativa > 0) {
            p.DataSet = DataSet;
            p.Campos = n;
            p.Posicao.clear();
            p.Posicao.reserve(n);
            for (int i = n - 1; i >= 0; --i) {  // the first field of a name wins, as FindField
                const QString& nome = DataSet->Fields(i)->FieldName();
                p.Posicao.insert(nome.toLower(), TPosicao{i, nome});
            }
        }
        const auto it = p.Posicao.constFind(Campo);
        if (it == p.Posicao.constEnd())
            break;
        TField* f = DataSet->Fields(it.value().Indice);
        // The same text buffer: the same field name (the table holds it, so it is not reused).
        if (f->FieldName().constData() == it.value().Nome.constData())
            return f;
    }
    // A name spelt otherwise (or a dataset that changed its fields meanwhile).
    return DataSet->FindField(Campo);
}

TField* CampoDe(TClientDataSet* DataSet, const QString& Campo) {
    TField* f = DataSet != nullptr ? ProcurarCampo(DataSet, Campo) : nullptr;
    if (f == nullptr)
        throw EVorstalError(QStringLiteral("A coluna ") + Campo.toUpper() +
                            QStringLiteral(" não foi encontrada no registro importado."));
    return f;
}

[[noreturn]] void Recusar(const QString& Campo, const QString& Valor) {
    throw EVorstalError(QStringLiteral("Valor inválido (") + Valor +
                        QStringLiteral(") para a coluna ") + Campo.toUpper() +
                        QStringLiteral(": informe um número com ponto decimal."));
}

bool EhNumerico(TFieldType t) {
    switch (t) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
        case ftFloat:
        case ftCurrency:
            return true;
        default:
            return false;
    }
}

// The digits of a decimal text rounded to Casas places, half away from zero (the text read in
// place, one buffer for the digits: it runs for every number of every imported row).
QString Arredondar(QStringView texto, int Casas) {
    QStringView t = texto.trimmed();
    bool negativo = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-'))) {
        negativo = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    const QStringView inteira = ponto < 0 ? t : t.first(ponto);
    QStringView fracao;
    if (ponto >= 0) {
        fracao = t.mid(ponto + 1);
        const qsizetype outro = fracao.indexOf(QLatin1Char('.'));
        if (outro >= 0)
            fracao = fracao.first(outro);
    }
    const bool sobe = fracao.size() > Casas && fracao.at(Casas) >= QLatin1Char('5');
    QString digitos;
    digitos.reserve(inteira.size() + Casas + 3);
    if (inteira.isEmpty())
        digitos += QLatin1Char('0');
    else
        digitos += inteira;
    digitos += fracao.first(std::min<qsizetype>(fracao.size(), Casas));
    for (qsizetype k = fracao.size(); k < Casas; ++k)
        digitos += QLatin1Char('0');
    if (sobe) {
        qsizetype i = digitos.size() - 1;
        while (i >= 0 && digitos.at(i) == QLatin1Char('9')) {
            digitos[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            digitos.prepend(QLatin1Char('1'));
        else
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
    }
    qsizetype inicio = 0;
    const qsizetype fimInteira = digitos.size() - Casas;
    while (fimInteira - inicio > 1 && digitos.at(inicio) == QLatin1Char('0'))
        ++inicio;
    QString resultado;
    resultado.reserve(fimInteira - inicio + Casas + 2);
    bool zero = true;
    for (qsizetype k = inicio; k < digitos.size(); ++k) {
        if (k == fimInteira)
            resultado += QLatin1Char('.');
        const QChar c = digitos.at(k);
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            zero = false;
        resultado += c;
    }
    if (negativo && !zero)
        resultado.prepend(QLatin1Char('-'));
    return resultado;
}

// The currency value with Casas decimals and a point, rounded half away from zero: what
// Arredondar gives for the value's text, computed on its four-decimal integer instead.
QString CurrencyComCasas(const Currency& Valor, int Casas) {
    const qint64 raw = Valor.Raw();
    const bool negativo = raw < 0;
    const quint64 abs = negativo ? quint64(0) - quint64(raw) : quint64(raw);
    constexpr int kCasasCurrency = 4;
    quint64 inteira = 0;
    quint64 fracao = 0;
    int casasFracao = std::min(Casas, kCasasCurrency);
    if (Casas >= kCasasCurrency) {
        inteira = abs / quint64(Currency::Escala);
        fracao = abs % quint64(Currency::Escala);
    } else {
        quint64 divisor = 1;
        for (int k = Casas; k < kCasasCurrency; ++k)
            divisor *= 10;
        quint64 q = abs / divisor;
        if ((abs % divisor) * 2 >= divisor)
            ++q;
        quint64 escala = 1;
        for (int k = 0; k < Casas; ++k)
            escala *= 10;
        inteira = q / escala;
        fracao = q % escala;
    }
    QString r;
    r.reserve(24 + Casas);
    if (negativo && (inteira != 0 || fracao != 0))
        r += QLatin1Char('-');
    r += QString::number(inteira);
    if (Casas > 0) {
        r += QLatin1Char('.');
        const QString f = QString::number(fracao);
        for (qsizetype k = f.size(); k < casasFracao; ++k)
            r += QLatin1Char('0');
        r += f;
        for (int k = casasFracao; k < Casas; ++k)
            r += QLatin1Char('0');
    }
    return r;
}

const QRegularExpression& FormatoNumero() {
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return re;
}

}  // namespace

bool TemCampo(TClientDataSet* DataSet, const QString& Campo) {
    return DataSet != nullptr && DataSet->FindField(Campo) != nullptr;
}

QString IndicadorExtemporaneo(const QString& Valor) {
    const QString v = Valor.trimmed().toUpper();
    return v.isEmpty() ? QStringLiteral("N") : v;
}

QString IndicadorExtemporaneo(TClientDataSet* DataSet, const QString& Campo) {
    const TField* f = DataSet != nullptr ? DataSet->FindField(Campo) : nullptr;
    return IndicadorExtemporaneo(f != nullptr ? f->AsString() : QString());
}

QString Texto(TClientDataSet* DataSet, const QString& Campo) {
    return TConexaoServidor::Texto(CampoDe(DataSet, Campo)->AsString());
}

namespace {

QString InteiroDoCampo(const TField* f, const QString& Campo, bool Obrigatorio) {
    if (f->IsNull() || (!EhNumerico(f->DataType()) && f->AsString().trimmed().isEmpty())) {
        if (Obrigatorio)
            throw EVorstalError(QStringLiteral("A coluna ") + Campo.toUpper() +
                                QStringLiteral(" deve ser informada."));
        return QStringLiteral("null");
    }
    if (EhNumerico(f->DataType()))
        return QString::number(f->AsInteger());
    const QString t = f->AsString().trimmed();
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?\\d+$"));
    if (!inteiro.match(t).hasMatch())
        Recusar(Campo, t);
    return Arredondar(t, 0);
}

QString NumeroDoCampo(const TField* f, const QString& Campo, int Casas, bool Nulo) {
    if (f->IsNull() || (!EhNumerico(f->DataType()) && f->AsString().trimmed().isEmpty()))
        return Nulo ? QStringLiteral("null") : Arredondar(QStringLiteral("0"), Casas);
    if (f->DataType() == ftCurrency)
        return CurrencyComCasas(f->AsCurrency(), Casas);
    if (EhNumerico(f->DataType())) {
        const double v = f->AsFloat();
        if (!std::isfinite(v))
            Recusar(Campo, f->AsString());
        // A whole number (most of an import's values, zero above all) needs no rounding: its
        // digits and Casas zeros, as the rounding of its text gives.
        // Written into a buffer and made a text once: this runs for most values of a bulk load.
        if (std::fabs(v) < 1e15 && std::floor(v) == v) {
            char t[24 + 1 + 32];
            char* o = std::to_chars(t, t + 24, qint64(v)).ptr;
            if (Casas > 0) {
                *o++ = '.';
                const int zeros = std::min(Casas, 32);
                std::fill_n(o, zeros, '0');
                o += zeros;
            }
            QString r = QString::fromLatin1(t, o - t);
            if (Casas > 32)
                r += QString(Casas - 32, QLatin1Char('0'));
            return r;
        }
        // Seventeen significant digits give back the typed value; then rounded as text.
        // Written into a buffer of the stack, as the whole numbers above.
        char t[64];
        const std::to_chars_result r =
            std::to_chars(t, t + sizeof t, v, std::chars_format::fixed, 10);
        if (r.ec != std::errc())
            return Arredondar(QString::number(v, 'f', 10), Casas);
        char16_t u[sizeof t];
        const std::size_t n = std::size_t(r.ptr - t);
        std::copy(t, r.ptr, u);
        return Arredondar(QStringView(u, qsizetype(n)), Casas);
    }
    const QString t = f->AsString().trimmed();
    if (!FormatoNumero().match(t).hasMatch())
        Recusar(Campo, t);
    return Arredondar(t, Casas);
}

}  // namespace

QString Inteiro(TClientDataSet* DataSet, const QString& Campo, bool Obrigatorio) {
    return InteiroDoCampo(CampoDe(DataSet, Campo), Campo, Obrigatorio);
}

QString Numero(TClientDataSet* DataSet, const QString& Campo, int Casas, bool Nulo) {
    return NumeroDoCampo(CampoDe(DataSet, Campo), Campo, Casas, Nulo);
}

namespace {

// The date of the field: invalid for a null or blank one; a text that is no date is refused.
QDate DataDoCampo(const TField* f, const QString& Campo) {
    if (f->IsNull())
        return QDate();
    if (f->DataType() == ftDate || f->DataType() == ftDateTime)
        return f->AsDate();
    const QString t = f->AsString().trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid() && !t.isEmpty())
        throw EVorstalError(QStringLiteral("Data inválida (") + t +
                            QStringLiteral(") para a coluna ") + Campo.toUpper() +
                            QStringLiteral("."));
    return d;
}

}  // namespace

QString Data(TConexaoServidor* Conexao, TClientDataSet* DataSet, const QString& Campo) {
    const QDate d = DataDoCampo(CampoDe(DataSet, Campo), Campo);
    return d.isValid() ? Conexao->DataToSQL(d) : QStringLiteral("null");
}

QVariant ValorTexto(TClientDataSet* DataSet, const QString& Campo) {
    const QString t = CampoDe(DataSet, Campo)->AsString();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant ValorData(TClientDataSet* DataSet, const QString& Campo) {
    const QDate d = DataDoCampo(CampoDe(DataSet, Campo), Campo);
    // The connection writes the empty date (30/12/1899) as null too.
    return d.isValid() && d != QDate(1899, 12, 30) ? QVariant(d) : QVariant();
}

QVariant ValorLiteral(const QString& Literal) {
    return Literal == QLatin1String("null") ? QVariant() : QVariant(Literal);
}

}  // namespace DoctoFiscalSQL

namespace DoctoFiscalSQL {

namespace {

// How ValoresInsercao writes each column of a list, worked out once for the list: a bulk load
// asks for the same columns on every row.
struct TPlanoValores {
    enum TTipo { tvTexto, tvInteiro, tvNumero };
    struct TColuna {
        QString Nome;  // lower case
        TTipo Tipo = tvNumero;
        bool Obrigatoria = false;
        int Casas = 2;
    };
    // Copies of the arguments the plan was made for (sharing their data, so that the same
    // lists are recognised at once and their memory is never taken for other lists).
    QStringList Colunas;
    QSet<QString> Textos;
    QSet<QString> Inteiros;
    QSet<QString> Obrigatorias;
    std::vector<TColuna> Itens;
    // The place of each column in the dataset last asked about (-1: missing), and the name of
    // the field found there, kept to recognise the same field on later rows.
    QPointer<TClientDataSet> DataSet;
    std::vector<int> Posicoes;
    std::vector<QString> Nomes;

    bool Serve(const QStringList& c, const QSet<QString>& t, const QSet<QString>& i,
               const QSet<QString>& o) const {
        return !Itens.empty() && Colunas == c && Textos == t && Inteiros == i && Obrigatorias == o;
    }

    void Montar(const QStringList& c, const QSet<QString>& t, const QSet<QString>& i,
                const QSet<QString>& o) {
        Colunas = c;
        Textos = t;
        Inteiros = i;
        Obrigatorias = o;
        Itens.clear();
        Itens.reserve(std::size_t(c.size()));
        for (const QString& coluna : c) {
            TColuna k;
            k.Nome = coluna.toLower();
            if (t.contains(k.Nome)) {
                k.Tipo = tvTexto;
            } else if (i.contains(k.Nome)) {
                k.Tipo = tvInteiro;
                k.Obrigatoria = o.contains(k.Nome);
            } else {
                k.Tipo = tvNumero;
                if (k.Nome.startsWith(QLatin1String("alq_")))
                    k.Casas = 4;
                else if (k.Nome == QLatin1String("qtd_item"))
                    k.Casas = 5;
                else if (k.Nome.startsWith(QLatin1String("qtd_")))
                    k.Casas = 3;
            }
            Itens.push_back(std::move(k));
        }
        DataSet = nullptr;
    }

    void LocalizarCampos(TClientDataSet* ds) {
        DataSet = ds;
        Posicoes.assign(Itens.size(), -1);
        Nomes.assign(Itens.size(), QString());
        QHash<QString, int> posicao;
        const int n = ds->FieldCount();
        posicao.reserve(n);
        for (int k = n - 1; k >= 0; --k)  // the first field of a name wins, as FindField
            posicao.insert(ds->Fields(k)->FieldName().toLower(), k);
        for (std::size_t k = 0; k < Itens.size(); ++k) {
            const auto it = posicao.constFind(Itens[k].Nome);
            if (it == posicao.constEnd())
                continue;
            Posicoes[k] = it.value();
            Nomes[k] = ds->Fields(it.value())->FieldName();
        }
    }

    // The field of column k in ds, or null when it has none.
    TField* Campo(TClientDataSet* ds, std::size_t k) {
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            if (tentativa > 0 || DataSet.data() != ds)
                LocalizarCampos(ds);
            const int p = Posicoes[k];
            if (p < 0) {
                if (tentativa == 0)
                    continue;  // learnt again: the dataset may have changed its fields
                return nullptr;
            }
            if (p < ds->FieldCount()) {
                TField* f = ds->Fields(p);
                // The same text buffer: the same name (the plan holds it, so it is not reused).
                if (f->FieldName().constData() == Nomes[k].constData())
                    return f;
            }
        }
        return nullptr;
    }
};

}  // namespace

QVariantList ValoresInsercao(const QStringList& Colunas, const QSet<QString>& Textos,
                             const QSet<QString>& Inteiros, const QSet<QString>& Obrigatorias,
                             TClientDataSet* DataSet, const QString& Licenca) {
    thread_local TPlanoValores plano;
    if (!plano.Serve(Colunas, Textos, Inteiros, Obrigatorias))
        plano.Montar(Colunas, Textos, Inteiros, Obrigatorias);
    QVariantList valores;
    valores.reserve(Colunas.size() + 1);
    const auto literal = ValorLiteral;
    for (std::size_t k = 0; k < plano.Itens.size(); ++k) {
        const TPlanoValores::TColuna& c = plano.Itens[k];
        const TField* f = DataSet != nullptr ? plano.Campo(DataSet, k) : nullptr;
        if (f == nullptr)
            f = CampoDe(DataSet, c.Nome);  // raises the missing column's message
        switch (c.Tipo) {
            case TPlanoValores::tvTexto: {
                const QString t = f->AsString();
                valores << (t.isEmpty() ? QVariant() : QVariant(t));
                break;
            }
            case TPlanoValores::tvInteiro:
                valores << literal(InteiroDoCampo(f, c.Nome, c.Obrigatoria));
                break;
            case TPlanoValores::tvNumero:
                valores << literal(NumeroDoCampo(f, c.Nome, c.Casas, false));
                break;
        }
    }
    valores << (Licenca.isEmpty() ? QVariant() : QVariant(Licenca));
    return valores;
}

QString MontarInsercao(const QString& Tabela, const QStringList& Colunas,
                       const QSet<QString>& Textos, const QSet<QString>& Inteiros,
                       const QSet<QString>& Obrigatorias, TClientDataSet* DataSet,
                       const QString& Licenca) {
    QStringList valores;
    valores.reserve(Colunas.size() + 1);
    for (const QString& coluna : Colunas) {
        const QString c = coluna.toLower();
        if (Textos.contains(c))
            valores << Texto(DataSet, c);
        else if (Inteiros.contains(c))
            valores << Inteiro(DataSet, c, Obrigatorias.contains(c));
        else if (c.startsWith(QLatin1String("alq_")))
            valores << Numero(DataSet, c, 4);
        else if (c == QLatin1String("qtd_item"))
            valores << Numero(DataSet, c, 5);
        else if (c.startsWith(QLatin1String("qtd_")))
            valores << Numero(DataSet, c, 3);
        else
            valores << Numero(DataSet, c, 2);
    }
    valores << TConexaoServidor::Texto(Licenca);
    return QStringLiteral("INSERT INTO ") + Tabela + QStringLiteral(" (") +
           Colunas.join(QStringLiteral(", ")) + QStringLiteral(", cnpj_licenca) VALUES (") +
           valores.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

}  // namespace DoctoFiscalSQL
