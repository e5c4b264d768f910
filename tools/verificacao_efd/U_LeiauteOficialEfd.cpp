#include "U_LeiauteOficialEfd.h"

#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "U_TabelaCsv.h"

namespace VerificacaoEfd {

namespace {

const QString kPasta = QStringLiteral(":/leiautes-efd/");

QString Prefixo(TTipoArquivoEfd tipo) {
    return tipo == TTipoArquivoEfd::IcmsIpi ? QStringLiteral("efd_icms_ipi")
                                            : QStringLiteral("efd_contribuicoes");
}

// The leading digits of a table cell ("008*" gives 8, "004 *" 4, "- O" nothing: -1).
int Inteiro(const QString& texto) {
    int n = -1;
    for (const QChar c : texto.trimmed()) {
        if (!c.isDigit())
            break;
        n = (n < 0 ? 0 : n * 10) + c.digitValue();
    }
    return n;
}

// "18-20" gives 18 to 20, "11" gives 11; anything else nothing.
QList<int> Posicoes(const QString& texto) {
    const QStringList partes = texto.split(QLatin1Char('-'));
    const int de = Inteiro(partes.value(0));
    const int ate = partes.size() == 2 ? Inteiro(partes[1]) : de;
    QList<int> posicoes;
    if (partes.size() <= 2 && de > 0 && ate >= de)
        for (int p = de; p <= ate; ++p)
            posicoes << p;
    return posicoes;
}

}  // namespace

TLeiauteOficialEfd::TLeiauteOficialEfd(TTipoArquivoEfd tipo, int versao)
    : blocos_(tipo == TTipoArquivoEfd::IcmsIpi ? QStringLiteral("0BCDEGHK19")
                                               : QStringLiteral("0ACDFIMP19")) {
    const QString base = kPasta + Prefixo(tipo) + QLatin1Char('_') +
                         QString::number(VersaoMaisNova(tipo)).rightJustified(3, QLatin1Char('0'));
    LerRegistros(base + QStringLiteral("_registers.csv"));
    LerCampos(base + QStringLiteral("_fields.csv"));
    if (tipo == TTipoArquivoEfd::IcmsIpi)
        DesfazerAlteracoes(versao);
}

void TLeiauteOficialEfd::LerRegistros(const QString& arquivo) {
    QList<TRegistroOficial> ordem;
    for (const TLinhaCsv& l : LerTabelaCsv(arquivo)) {
        TRegistroOficial r;
        r.Codigo = l.value(QStringLiteral("code"));
        r.Nivel = Inteiro(l.value(QStringLiteral("level")));
        const qsizetype bloco = blocos_.indexOf(r.Codigo.left(1));
        if (r.Codigo.size() != 4 || r.Nivel < 0 || bloco < 0)
            throw std::runtime_error(QStringLiteral("registro inválido na tabela %1: %2")
                                         .arg(arquivo, r.Codigo)
                                         .toStdString());
        r.Ordem = int(bloco) * 1000 + Inteiro(r.Codigo.mid(1));
        ordem << r;
    }
    std::sort(ordem.begin(), ordem.end(), [](const TRegistroOficial& a, const TRegistroOficial& b) {
        return a.Ordem < b.Ordem;
    });
    // A record's parent is the nearest record before it, in file order, one level up: the
    // block's opening record for level 2, the file's opening record for the block openings.
    for (qsizetype i = 0; i < ordem.size(); ++i) {
        TRegistroOficial& r = ordem[i];
        if (r.Nivel == 1)
            r.Pai = QStringLiteral("0000");
        for (qsizetype j = i - 1; r.Nivel > 1 && j >= 0; --j)
            if (ordem[j].Nivel == r.Nivel - 1) {
                r.Pai = ordem[j].Codigo;
                break;
            }
        registros_.insert(r.Codigo, r);
    }
}

void TLeiauteOficialEfd::LerCampos(const QString& arquivo) {
    QHash<QString, QMap<int, TCampoOficial>> campos;
    for (const TLinhaCsv& l : LerTabelaCsv(arquivo)) {
        TCampoOficial c;
        c.Nome = l.value(QStringLiteral("code"));
        const QString tipo = l.value(QStringLiteral("type"));
        c.Data = tipo == QLatin1String("date");
        c.Numerico = !c.Data && l.value(QStringLiteral("spec_type")) == QLatin1String("N");
        const QString tamanho = l.value(QStringLiteral("length"));
        c.Tamanho = Inteiro(tamanho);
        c.TamanhoFixo = c.Tamanho > 0 && tamanho.contains(QLatin1Char('*'));
        c.Decimais = c.Numerico ? std::max(0, Inteiro(l.value(QStringLiteral("decimal")))) : 0;
        c.Obrigatorio = l.value(QStringLiteral("required")) == QLatin1String("True");
        c.ObrigatorioEntrada = l.value(QStringLiteral("in_required")) == QLatin1String("True");
        c.ObrigatorioSaida = l.value(QStringLiteral("out_required")) == QLatin1String("True");
        campos[l.value(QStringLiteral("register"))].insert(
            Inteiro(l.value(QStringLiteral("index"))), c);
    }
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        auto r = registros_.find(it.key());
        if (r == registros_.end())
            throw std::runtime_error(
                QStringLiteral("campo de registro desconhecido na tabela %1: %2")
                    .arg(arquivo, it.key())
                    .toStdString());
        // Positions start at 2 and follow each other.
        int esperado = 2;
        for (auto c = it->cbegin(); c != it->cend(); ++c, ++esperado) {
            if (c.key() != esperado)
                throw std::runtime_error(QStringLiteral("campo %1 de %2 fora de sequência em %3")
                                             .arg(c.key())
                                             .arg(it.key(), arquivo)
                                             .toStdString());
            r->Campos << c.value();
        }
    }
}

// The changes of each version newer than `versao` undone, newest first: a field added is taken
// away, an older size, kind or requirement put back, a record added removed; and a record kept
// only until a version is removed from it on.
void TLeiauteOficialEfd::DesfazerAlteracoes(int versao) {
    QList<TLinhaCsv> alteracoes = LerTabelaCsv(kPasta + QStringLiteral("efd_icms_ipi_deltas.csv"));
    std::stable_sort(alteracoes.begin(), alteracoes.end(),
                     [](const TLinhaCsv& a, const TLinhaCsv& b) {
                         return Inteiro(a.value(QStringLiteral("version"))) >
                                Inteiro(b.value(QStringLiteral("version")));
                     });
    static const QRegularExpression kTamanho(QStringLiteral("size (\\d+) -> \\d+"));
    static const QRegularExpression kObrigatorio(QStringLiteral("required (O|OC) -> (O|OC)\\b"));
    static const QRegularExpression kTipo(
        QStringLiteral("type[^A-Z]*?\\b([CN]) -> (?:\\d+ )?[CN]\\b"));
    for (const TLinhaCsv& a : std::as_const(alteracoes)) {
        const int desde = Inteiro(a.value(QStringLiteral("version")));
        const QString mudanca = a.value(QStringLiteral("change"));
        const QStringList registros = a.value(QStringLiteral("record")).split(QLatin1Char('/'));
        if (mudanca.contains(QLatin1String("valid only until"))) {
            if (versao >= desde)
                for (const QString& r : registros)
                    registros_.remove(r);
            continue;
        }
        if (versao >= desde)
            continue;
        if (mudanca.startsWith(QLatin1String("record added")) ||
            mudanca.startsWith(QLatin1String("records added"))) {
            for (const QString& r : registros)
                registros_.remove(r);
            continue;
        }
        for (const QString& codigo : registros) {
            auto r = registros_.find(codigo);
            if (r == registros_.end())
                continue;
            const QString posicao = a.value(QStringLiteral("field_pos"));
            if (mudanca.startsWith(QLatin1String("field added")) ||
                mudanca.startsWith(QLatin1String("fields added")) ||
                mudanca.startsWith(QLatin1String("field present from"))) {
                QList<int> posicoes = Posicoes(posicao);
                std::sort(posicoes.rbegin(), posicoes.rend());
                for (const int p : posicoes)
                    if (p - 2 < r->Campos.size())
                        r->Campos.removeAt(p - 2);
                continue;
            }
            // A change of one field, named or by position.
            TCampoOficial* campo = nullptr;
            const QString nome = a.value(QStringLiteral("field"));
            for (TCampoOficial& c : r->Campos)
                if (c.Nome == nome)
                    campo = &c;
            const QList<int> posicoes = Posicoes(posicao);
            if (!campo && posicoes.size() == 1 && posicoes[0] - 2 < r->Campos.size())
                campo = &r->Campos[posicoes[0] - 2];
            if (!campo)
                continue;
            if (const auto m = kTamanho.match(mudanca); m.hasMatch())
                campo->Tamanho = m.captured(1).toInt();
            if (const auto m = kObrigatorio.match(mudanca); m.hasMatch()) {
                campo->Obrigatorio = m.captured(1) == QLatin1String("O");
                if (!campo->Obrigatorio)
                    campo->ObrigatorioEntrada = campo->ObrigatorioSaida = false;
            }
            if (const auto m = kTipo.match(mudanca); m.hasMatch()) {
                campo->Numerico = m.captured(1) == QLatin1String("N");
                if (!campo->Numerico)
                    campo->Decimais = 0;
            }
        }
    }
    // The data's notes: 0210 is written only until 2021, as 1600 (layouts up to 015).
    if (versao >= 16)
        registros_.remove(QStringLiteral("0210"));
}

const TRegistroOficial* TLeiauteOficialEfd::Registro(const QString& codigo) const {
    const auto r = registros_.constFind(codigo);
    return r == registros_.cend() ? nullptr : &r.value();
}

int TRegistroOficial::Posicao(const QString& nome) const {
    for (qsizetype i = 0; i < Campos.size(); ++i)
        if (Campos[i].Nome == nome)
            return int(i + 1);
    return -1;
}

QList<TVersaoOficial> TLeiauteOficialEfd::Versoes(TTipoArquivoEfd tipo) {
    QList<TVersaoOficial> versoes;
    for (const TLinhaCsv& l :
         LerTabelaCsv(kPasta + Prefixo(tipo) + QStringLiteral("_versions.csv"))) {
        TVersaoOficial v;
        v.Codigo = l.value(QStringLiteral("code"));
        v.Inicio = QDate::fromString(l.value(QStringLiteral("start")), Qt::ISODate);
        v.Fim = QDate::fromString(l.value(QStringLiteral("end")), Qt::ISODate);
        versoes << v;
    }
    std::sort(versoes.begin(), versoes.end(),
              [](const TVersaoOficial& a, const TVersaoOficial& b) { return a.Codigo < b.Codigo; });
    for (qsizetype i = 0; i + 1 < versoes.size(); ++i)
        if (versoes[i].Fim.isNull())
            versoes[i].Fim = versoes[i + 1].Inicio.addDays(-1);
    return versoes;
}

QStringList TLeiauteOficialEfd::CodigosVersao(TTipoArquivoEfd tipo) {
    QStringList codigos;
    for (const TLinhaCsv& l :
         LerTabelaCsv(kPasta + Prefixo(tipo) + QStringLiteral("_versions.csv")))
        codigos << l.value(QStringLiteral("code"));
    return codigos;
}

int TLeiauteOficialEfd::VersaoMaisAntiga(TTipoArquivoEfd tipo) {
    return tipo == TTipoArquivoEfd::IcmsIpi ? 14 : 6;
}

int TLeiauteOficialEfd::VersaoMaisNova(TTipoArquivoEfd tipo) {
    return tipo == TTipoArquivoEfd::IcmsIpi ? 20 : 6;
}

}  // namespace VerificacaoEfd
