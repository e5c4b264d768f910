#include "U_ConexaoTipoColuna.h"

#include <malloc.h>

#include <array>
#include <charconv>
#include <limits>
#include <new>
#include <type_traits>

#include "U_ClientDataSet.h"
#include "U_TiposBasicos.h"
#include "U_VorstalException.h"

namespace TipoColuna {

namespace {

// Set once when the program starts, for every result set it will read:
// - without TZ the C library re-reads the state of /etc/localtime on every
//   local-time conversion (a stat call per date-time value read); naming the
//   same system zone keeps every conversion as it was without that cost (a TZ
//   the user set stays untouched);
// - the allocator keeps up to 256 MB of freed memory instead of handing it
//   back to the kernel at once, so the next list reuses the last one's memory
//   instead of faulting every page in again (allocations up to 32 MB, glibc's
//   own ceiling, come from the heap).
void AjustarProcesso() {
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}
Q_CONSTRUCTOR_FUNCTION(AjustarProcesso)

// numeric(p, s): p and s from the type modifier; -1 when unconstrained.
int PrecisaoNumeric(int mod) {
    return mod >= 4 ? ((mod - 4) >> 16) & 0xffff : -1;
}
int EscalaNumeric(int mod) {
    return mod >= 4 ? (mod - 4) & 0xffff : -1;
}

[[noreturn]] void ValorInvalido(const char* texto, int tamanho) {
    throw EVorstalDBError(QStringLiteral("Valor do servidor fora da faixa do campo: %1")
                              .arg(QString::fromUtf8(texto, tamanho)));
}

QVariant Texto(const char* t, int n) {
    if (n == 0)
        return QVariant();
    // One-character codes and flags share one text per character.
    if (n == 1 && uchar(t[0]) < 128) {
        static const std::array<QString, 128> caracteres = [] {
            std::array<QString, 128> a;
            for (int i = 1; i < 128; ++i)
                a[std::size_t(i)] = QString(QChar(i));
            return a;
        }();
        return QVariant(caracteres[uchar(t[0])]);
    }
    // The text is built in the value's own space: no count of references to update.
    QVariant v(QMetaType::fromType<QString>());
    *static_cast<QString*>(v.data()) = QString::fromUtf8(t, n);
    return v;
}

QVariant Inteiro(const char* t, int n) {
    qint64 v = 0;
    const auto r = std::from_chars(t, t + n, v);
    if (r.ec != std::errc() || r.ptr != t + n)
        ValorInvalido(t, n);
    return QVariant(v);
}

QVariant Real(const char* t, int n) {
    double v = 0;
    const auto r = std::from_chars(t, t + n, v);
    if (r.ec != std::errc() || r.ptr != t + n)
        ValorInvalido(t, n);
    return QVariant(v);
}

// A value of a type the variant keeps in its own space, built there as QVariant::fromValue
// builds it, without the meta-type's generic copy (which costs as much as reading the text).
template <class T>
QVariant ValorInterno(const T& valor) {
    static_assert(QVariant::Private::CanUseInternalSpace<T> && std::is_trivially_copyable_v<T> &&
                  std::is_trivially_destructible_v<T>);
    QVariant v;
    QVariant::Private& d = v.data_ptr();
    new (&d) QVariant::Private(QMetaType::fromType<T>());
    new (&d.data.data) T(valor);
    return v;
}

// "-1234.5678" into the currency's raw value, exactly.
QVariant Moeda(const char* t, int n) {
    int i = 0;
    const bool negativo = n > 0 && t[0] == '-';
    if (negativo)
        ++i;
    quint64 inteiro = 0;
    bool digitos = false;
    for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i) {
        inteiro = inteiro * 10 + quint64(t[i] - '0');
        digitos = true;
        if (inteiro > quint64(922337203685477))
            ValorInvalido(t, n);
    }
    quint64 fracao = 0;
    int casas = 0;
    if (i < n && t[i] == '.') {
        for (++i; i < n && t[i] >= '0' && t[i] <= '9'; ++i) {
            if (casas == 4)
                ValorInvalido(t, n);
            fracao = fracao * 10 + quint64(t[i] - '0');
            ++casas;
            digitos = true;
        }
    }
    if (i != n || !digitos)
        ValorInvalido(t, n);
    for (; casas < 4; ++casas)
        fracao *= 10;
    const quint64 absoluto = inteiro * 10000 + fracao;
    if (absoluto > quint64(std::numeric_limits<qint64>::max()))
        ValorInvalido(t, n);
    const qint64 raw = qint64(absoluto);
    return ValorInterno(Currency::FromRaw(negativo ? -raw : raw));
}

int Digitos(const char* t, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return -1;
        v = v * 10 + (t[i] - '0');
    }
    return v;
}

int DiasDoMes(int a, int m) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    return m == 2 && bissexto ? 29 : dias[m - 1];
}

// The Julian day of a proleptic Gregorian date of year 1 or later.
qint64 DiaJuliano(int a, int m, int d) {
    const int ajuste = (14 - m) / 12;
    const qint64 y = qint64(a) + 4800 - ajuste;
    const int mes = m + 12 * ajuste - 3;
    return d + (153 * mes + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// "YYYY-MM-DD"; other forms (BC, infinity, years past 9999) through Qt's parser.
QDate LerData(const char* t, int n) {
    if (n >= 10 && t[4] == '-' && t[7] == '-') {
        const int a = Digitos(t, 4), m = Digitos(t + 5, 2), d = Digitos(t + 8, 2);
        if (a >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= DiasDoMes(a, m))
            return QDate::fromJulianDay(DiaJuliano(a, m, d));
        if (a >= 0 && m >= 0 && d >= 0)
            return QDate(a, m, d);
    }
    return QDate::fromString(QString::fromLatin1(t, n), Qt::ISODate);
}

QVariant Data(const char* t, int n) {
    const QDate d = LerData(t, n);
    return d.isValid() ? QVariant(d) : QVariant();
}

// "YYYY-MM-DD HH:MM:SS[.ffffff][+-zone]": the wall time of the session's zone.
QVariant DataHora(const char* t, int n) {
    const QDate d = LerData(t, n);
    if (!d.isValid())
        return QVariant();
    int h = 0, mi = 0, s = 0, ms = 0;
    if (n >= 19 && t[10] == ' ' && t[13] == ':' && t[16] == ':') {
        h = Digitos(t + 11, 2);
        mi = Digitos(t + 14, 2);
        s = Digitos(t + 17, 2);
        if (n > 20 && t[19] == '.') {
            int casas = 0;
            for (int i = 20; i < n && casas < 3 && t[i] >= '0' && t[i] <= '9'; ++i, ++casas)
                ms = ms * 10 + (t[i] - '0');
            for (; casas < 3; ++casas)
                ms *= 10;
        }
    }
    if (h < 0 || mi < 0 || s < 0)
        ValorInvalido(t, n);
    // Kept as the wall time it is, whatever the zone of this machine: a midnight its clocks
    // skipped is still that midnight.
    const QTime hora(h, mi, s, ms);
    if (!hora.isValid())
        ValorInvalido(t, n);
    return QVariant(DataHoraParede(d, hora));
}

QVariant Booleano(const char* t, int n) {
    return QVariant(n > 0 && t[0] == 't');
}

QVariant Binario(const char* t, int n) {
    const QByteArray b = n >= 2 && t[0] == '\\' && t[1] == 'x'
                             ? QByteArray::fromHex(QByteArray::fromRawData(t + 2, n - 2))
                             : QByteArray(t, n);
    return b.isEmpty() ? QVariant() : QVariant(b);
}

}  // namespace

TFieldDef Definicao(const QString& nome, quint32 oid, int modificador) {
    TFieldDef d;
    d.Name = nome;
    switch (oid) {
        case oidVarchar:
        case oidBpchar:
            d.DataType = ftString;
            d.Size = modificador >= 4 ? modificador - 4 : 0;
            break;
        case oidChar:
            d.DataType = ftString;
            d.Size = 1;
            break;
        case oidName:
            d.DataType = ftString;
            d.Size = 64;
            break;
        case oidInt2:
        case oidInt4:
            d.DataType = ftInteger;
            break;
        case oidInt8:
        case oidOid:
            d.DataType = ftLargeint;
            break;
        case oidNumeric: {
            const int p = PrecisaoNumeric(modificador), s = EscalaNumeric(modificador);
            if (s == 0) {
                d.DataType = p <= 9 ? ftInteger : ftLargeint;
            } else if (s >= 1 && s <= 4) {
                d.DataType = ftCurrency;
                d.Precision = s;
            } else {
                d.DataType = ftFloat;
                d.Precision = s > 0 ? s : 0;
            }
            break;
        }
        case oidFloat4:
        case oidFloat8:
            d.DataType = ftFloat;
            break;
        case oidBool:
            d.DataType = ftBoolean;
            break;
        case oidDate:
            d.DataType = ftDate;
            break;
        case oidTimestamp:
        case oidTimestampTz:
            d.DataType = ftDateTime;
            break;
        case oidText:
            d.DataType = ftMemo;
            break;
        case oidBytea:
            d.DataType = ftBlob;
            break;
        default:
            d.DataType = ftString;
            break;
    }
    return d;
}

namespace {

// The cell of a text column (a new row's, still null): the text decoded into the column's
// blocks, cut to the field's size as a field cuts what is written to it; an empty text is null.
void TextoNaCelula(QVariant& celula, TBlocoTextos& blocos, int limite, const char* texto,
                   int tamanho) {
    if (tamanho == 0)
        return;
    if (tamanho == 1 && uchar(texto[0]) < 128) {
        celula = TipoColuna::Texto(texto, tamanho);
        return;
    }
    QString s = blocos.Texto(texto, tamanho, limite);
    QVariant::Private& d = celula.data_ptr();
    if (d.is_shared || d.packedType != 0) {
        celula = QVariant(std::move(s));
        return;
    }
    // A null cell holds nothing to release: the text is moved into it in place.
    new (&d) QVariant::Private(QMetaType::fromType<QString>());
    new (&d.data.data) QString(std::move(s));
}

}  // namespace

TConversor Conversor(quint32 oid, int modificador) {
    switch (Definicao(QString(), oid, modificador).DataType) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftLargeint:
            return &Inteiro;
        case ftCurrency:
            return &Moeda;
        case ftFloat:
            return &Real;
        case ftBoolean:
            return &Booleano;
        case ftDate:
            return &Data;
        case ftDateTime:
            return &DataHora;
        case ftBlob:
            return &Binario;
        default:
            return &Texto;
    }
}

// ------------------------------------------------------------------ TCarga

TCarga::TCarga(TClientDataSet& DataSet) : ds_(DataSet) {
    ds_.FieldDefs().Clear();
}

TCarga::~TCarga() {
    if (concluida_)
        return;
    if (aberta_) {
        ds_.EnableControls();
        ds_.Close();
    }
    ds_.FieldDefs().Clear();
}

void TColunas::Coluna(const QString& nome, quint32 oid, int modificador) {
    const QString base = nome.toUpper();
    QString unico = base;
    for (int n = 1; nomes_.contains(unico); ++n)
        unico = base + QLatin1Char('_') + QString::number(n);
    nomes_.insert(unico);
    Definicoes.push_back(TipoColuna::Definicao(unico, oid, modificador));
    Conversores.push_back(TipoColuna::Conversor(oid, modificador));
    Limites.push_back(Definicoes.back().DataType == ftString ? Definicoes.back().Size : 0);
    Textos.push_back(Conversores.back() == &TipoColuna::Texto);
}

void TCarga::Coluna(const QString& nome, quint32 oid, int modificador) {
    proprias_.Coluna(nome, oid, modificador);
}

void TCarga::Abrir() {
    for (const TFieldDef& d : colunas_->Definicoes)
        ds_.FieldDefs().Add(d);
    ds_.CreateDataSet();
    ds_.DisableControls();
    aberta_ = true;
    blocos_.resize(std::size_t(colunas_->Quantidade()));
    for (int c = 0; c < colunas_->Quantidade(); ++c)
        campos_.push_back(ds_.Fields(c));
}

void TCarga::NovaLinha() {
    ds_.Append();
}

void TCarga::GravarLinha() {
    ds_.Post();
}

void TCarga::LinhaDireta() {
    linha_ = ds_.NovaLinhaCarga();
    ++diretas_;
}

void TCarga::TextoColuna(QVariant& celula, std::size_t coluna, const char* texto, int tamanho) {
    TextoNaCelula(celula, blocos_[coluna], colunas_->Limites[coluna], texto, tamanho);
}

void TCarga::Concluir() {
    if (diretas_ > 0)
        ds_.ConcluirCarga();
    ds_.First();
    ds_.EnableControls();
    concluida_ = true;
}

// ------------------------------------------------------------------ TCargaExistente

void TCargaExistente::Coluna(const QString& nome, quint32 oid, int modificador) {
    proprias_.Coluna(nome, oid, modificador);
    const std::size_t c = proprias_.Definicoes.size() - 1;
    Destino(proprias_.Definicoes[c], proprias_.Conversores[c], proprias_.Limites[c]);
}

void TCargaExistente::Colunas(const TColunas& colunas) {
    colunas_.reserve(std::size_t(colunas.Quantidade()));
    for (std::size_t c = 0; c < std::size_t(colunas.Quantidade()); ++c)
        Destino(colunas.Definicoes[c], colunas.Conversores[c], colunas.Limites[c]);
}

void TCargaExistente::Destino(const TFieldDef& def, TConversor conversor, int limite) {
    TColuna& c = colunas_.emplace_back();
    const TField* campo = ds_.FindField(def.Name);
    if (campo == nullptr)
        return;
    c.Destino = campo->Index();
    c.Conversor = conversor;
    c.Texto = conversor == &TipoColuna::Texto;
    c.Limite = limite;
    if (def.DataType != campo->DataType() || def.Size != campo->Size())
        c.Conversao = campo;
}

QVariant* TCargaExistente::NovaLinha() {
    linha_ = ds_.NovaLinhaCarga();
    return linha_;
}

void TCargaExistente::Celula(int coluna, const char* texto, int tamanho) {
    TColuna& c = colunas_[std::size_t(coluna)];
    if (c.Destino < 0)
        return;
    QVariant& celula = linha_[c.Destino];
    if (c.Conversao != nullptr) {
        QVariant valor;
        if (c.Texto)
            TextoNaCelula(valor, c.Blocos, c.Limite, texto, tamanho);
        else
            valor = c.Conversor(texto, tamanho);
        celula = c.Conversao->Converter(valor);
    } else if (c.Texto) {
        TextoNaCelula(celula, c.Blocos, c.Limite, texto, tamanho);
    } else {
        celula = c.Conversor(texto, tamanho);
    }
}

}  // namespace TipoColuna
