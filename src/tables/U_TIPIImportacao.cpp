// The CSV import of the NCM/TIPI table (TTIPI::ImportaTIPI and its helpers).

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "U_ClientDataSet.h"
#include "U_ConexaoCopia.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_Field.h"
#include "U_TIPI.h"
#include "U_TIPIArquivoCSV.h"
#include "U_TabelaPreparacao.h"
#include "U_TextoAscii.h"
#include "U_VorstalException.h"

namespace {

const QString kCodNcm = QStringLiteral("COD_FNCM");
const QString kCodTipi = QStringLiteral("COD_FTIPI");
const QString kFlgAtivo = QStringLiteral("FLG_ATIVO");
const QString kAlqIpi = QStringLiteral("ALQ_IPI");

// The columns a file may carry, matched exactly (case-sensitive).
const QStringList& ColunasConhecidas() {
    static const QStringList colunas = {kCodNcm,
                                        kCodTipi,
                                        QStringLiteral("DES_NCM"),
                                        QStringLiteral("COD_UNIDADE"),
                                        kAlqIpi,
                                        QStringLiteral("DTA_VIGENCIA"),
                                        QStringLiteral("DTA_VALIDADE"),
                                        kFlgAtivo};
    return colunas;
}

// A used column: its position in the header, its name, and what its value gets.
struct TColuna {
    qsizetype Posicao;
    QString Nome;
    qsizetype Destino = 0;  // its place in a read line (see TLinhasLidas)
    bool SeVazio = false;   // an empty value reads "S"
    bool Decimal = false;   // a decimal comma reads as a point
};

// The good lines of a file, as read: each line's values in the order of `Colunas` (the NCM, the
// EX, then the other known columns of the header), followed by the integration date, and the
// line's index in the file's records.
struct TLinhasLidas {
    QStringList Colunas;
    QList<QVariantList> Valores;
    QList<qsizetype> Indices;
};

// The rejects file, written under a temporary name and kept only when a line was rejected: the
// header, then the rejected lines in the order of the file, each as read.
class TArquivoRejeitados {
  public:
    explicit TArquivoRejeitados(const QString& Caminho)
        : arquivo_(std::make_unique<QSaveFile>(Caminho)) {
        arquivo_->setDirectWriteFallback(false);
        if (!arquivo_->open(QIODevice::WriteOnly))
            throw EVorstalError(
                QStringLiteral("Não foi possível criar o arquivo de rejeitados: ") + Caminho,
                arquivo_->errorString());
    }
    void Gravar(const TArquivoCSVTIPI::TRegistro& Linha) {
        const QByteArray bytes =
            Linha.Conteudo + (Linha.Fim.isEmpty() ? QByteArrayLiteral("\r\n") : Linha.Fim);
        if (arquivo_->write(bytes) != bytes.size())
            throw EVorstalError(
                QStringLiteral("Erro ao gravar o arquivo de rejeitados: ") + arquivo_->fileName(),
                arquivo_->errorString());
    }
    // Keeps the file when a line was rejected; otherwise leaves nothing behind.
    // A rejects file an earlier import left is removed too, so it is not taken for this one's.
    void Concluir(bool Manter) {
        if (!Manter) {
            // Dropping the unsaved file removes it without the flush to disk a commit makes.
            const QString caminho = arquivo_->fileName();
            arquivo_.reset();
            QFile::remove(caminho);
            return;
        }
        if (!arquivo_->commit())
            throw EVorstalError(
                QStringLiteral("Erro ao gravar o arquivo de rejeitados: ") + arquivo_->fileName(),
                arquivo_->errorString());
    }

  private:
    std::unique_ptr<QSaveFile> arquivo_;
};

// Runs one set-based statement inside the import's transaction; on failure the statement alone
// is undone, the failure logged, and -1 returned.
int ExecutarEtapa(TConexaoServidor* Conexao, const QString& Sql, const QString& Falha) {
    try {
        return Conexao->ExecutarSQL(Sql, 0);
    } catch (const EVorstalException& e) {
        Conexao->GravarLog(
            tlErro, Falha + QLatin1Char(' ') + e.Message + QLatin1Char(' ') + e.Message2, true);
        return -1;
    }
}

// How each known column is read from the staging table's text, named as the column. The EX is
// read as the column stores it, so that equal codes ("1" and "01") are one key.
QString ValorConvertido(const QString& Coluna) {
    const QString c = QStringLiteral("s.") + Coluna;
    if (Coluna == kCodTipi)
        return c + QStringLiteral("::numeric(3) AS ") + Coluna;
    if (Coluna == kAlqIpi)
        return c + QStringLiteral("::numeric AS ") + Coluna;
    if (Coluna.startsWith(QLatin1String("DTA_")))
        return c + QStringLiteral("::date AS ") + Coluna;
    return c;
}

// The digits of a text as a number; -1 when it holds anything else.
qint64 Digitos(QByteArrayView Texto) {
    qint64 n = 0;
    for (const char c : Texto) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The key of a line packed in one number, the NCM's digits then the EX, when the NCM is eight
// digits and the EX plain digits (three at most), the form of every usual file; -1 otherwise.
qint64 ChaveSimples(QByteArrayView Ncm, QByteArrayView Ex) {
    if (Ncm.size() != 8 || Ex.isEmpty() || Ex.size() > 3)
        return -1;
    const qint64 n = Digitos(Ncm);
    const qint64 e = Digitos(Ex);
    return n < 0 || e < 0 ? -1 : n * 1000 + e;
}

// Whether a value's bytes read the same in either encoding of the file and need no unquoting:
// plain ASCII outside quotes. Such a value goes into the copy as it stands.
bool Simples(const QByteArray& Conteudo, const TArquivoCSVTIPI::TTrecho& Trecho) {
    if (Trecho.Aspas)
        return false;
    const char* d = Conteudo.constData() + Trecho.Inicio;
    for (qsizetype i = 0; i < Trecho.Tamanho; ++i)
        if (quint8(d[i]) >= 0x80)
            return false;
    return true;
}

// How the lines of a file are read: the used columns of its header and where each goes.
class TLeitor {
  public:
    TLeitor(const TArquivoCSVTIPI& Arquivo, const QList<TColuna>& Usadas, qsizetype Colunas,
            const QString& DataISO)
        : arquivo_(Arquivo),
          usadas_(Usadas),
          colunas_(Colunas),
          dataISO_(DataISO),
          dataCopia_(DataISO.toUtf8()),
          fontes_(std::size_t(Colunas), nullptr) {
        // A column named twice in the header takes the value of its last place.
        for (const TColuna& c : usadas_)
            fontes_[std::size_t(c.Destino)] = &c;
    }

    // A value as the line gives it: an empty flag reads "S", a decimal comma a point.
    QString Valor(const QByteArray& Conteudo, const TArquivoCSVTIPI::TTrecho& Trecho,
                  const TColuna& Coluna) const {
        QString valor = arquivo_.Valor(Conteudo, Trecho);
        if (Coluna.SeVazio && valor.isEmpty())
            valor = QStringLiteral("S");
        if (Coluna.Decimal)
            valor.replace(QLatin1Char(','), QLatin1Char('.'));
        return valor;
    }

    // The line's values in the order of the read columns, then the integration date.
    QVariantList Valores(const QByteArray& Conteudo,
                         const std::vector<TArquivoCSVTIPI::TTrecho>& Trechos) const {
        QVariantList registro(colunas_ + 1);
        for (const TColuna& c : usadas_)
            registro[c.Destino] = Valor(Conteudo, Trechos[std::size_t(c.Posicao)], c);
        registro.last() = dataISO_;
        return registro;
    }

    // Whether the line's NCM has its eight characters.
    bool NcmValido(const QByteArray& Conteudo,
                   const std::vector<TArquivoCSVTIPI::TTrecho>& Trechos) const {
        const TColuna* c = fontes_.front();
        if (c == nullptr)
            return false;
        const TArquivoCSVTIPI::TTrecho& t = Trechos[std::size_t(c->Posicao)];
        return Simples(Conteudo, t) ? t.Tamanho == 8 : Valor(Conteudo, t, *c).size() == 8;
    }

    // The line's key (ChaveSimples), -1 when it is not of the usual form.
    qint64 Chave(const QByteArray& Conteudo,
                 const std::vector<TArquivoCSVTIPI::TTrecho>& Trechos) const {
        const TColuna* ncm = fontes_.at(0);
        const TColuna* ex = fontes_.at(1);
        if (ncm == nullptr || ex == nullptr)
            return -1;
        const auto texto = [&](const TColuna& c) {
            const TArquivoCSVTIPI::TTrecho& t = Trechos[std::size_t(c.Posicao)];
            if (Simples(Conteudo, t))
                return QByteArray::fromRawData(Conteudo.constData() + t.Inicio, t.Tamanho);
            const QString v = Valor(Conteudo, t, c);
            return TextoAscii(v) ? v.toLatin1() : QByteArray("-");
        };
        return ChaveSimples(texto(*ncm), texto(*ex));
    }

    // Appends the line to a copy into the read columns and the integration date, in COPY's
    // text, as Copia::AcrescentarLinha writes its values: a plain value straight from the
    // file's bytes, any other through its text.
    void Codificar(QByteArray& Destino, const QByteArray& Conteudo,
                   const std::vector<TArquivoCSVTIPI::TTrecho>& Trechos) const {
        for (const TColuna* c : fontes_) {
            if (c == nullptr) {
                Destino += "\\N\t";
                continue;
            }
            const TArquivoCSVTIPI::TTrecho& t = Trechos[std::size_t(c->Posicao)];
            if (!Simples(Conteudo, t)) {
                Copia::AcrescentarValor(Destino, Valor(Conteudo, t, *c));
            } else if (t.Tamanho == 0) {
                Destino += c->SeVazio ? "S" : "\\N";
            } else {
                const char* d = Conteudo.constData() + t.Inicio;
                for (qsizetype i = 0; i < t.Tamanho; ++i) {
                    switch (d[i]) {
                        case '\\':
                            Destino += "\\\\";
                            break;
                        case '\t':
                            Destino += "\\t";
                            break;
                        case '\n':
                            Destino += "\\n";
                            break;
                        case '\r':
                            Destino += "\\r";
                            break;
                        case ',':
                            Destino += c->Decimal ? '.' : ',';
                            break;
                        default:
                            Destino += d[i];
                            break;
                    }
                }
            }
            Destino += '\t';
        }
        Destino += dataCopia_;
        Destino += '\n';
    }

  private:
    const TArquivoCSVTIPI& arquivo_;
    const QList<TColuna>& usadas_;
    qsizetype colunas_;
    QString dataISO_;
    QByteArray dataCopia_;
    // The column feeding each place of a read line; none where the header lacks it.
    std::vector<const TColuna*> fontes_;
};

// The keys of the table in the usual form (ChaveSimples), sorted. The caller holds the table
// against other writers.
std::vector<qint64> ChavesExistentes(TConexaoServidor* Conexao) {
    std::vector<qint64> existentes;
    TClientDataSet ds;
    Conexao->AbrirSQL(QStringLiteral("SELECT cod_fncm::bigint * 1000 + cod_ftipi FROM "
                                     "tab_ftipi WHERE cod_fncm ~ '^[0-9]{8}$' AND "
                                     "cod_ftipi >= 0"),
                      ds);
    existentes.reserve(std::size_t(ds.RecordCount()));
    for (ds.First(); !ds.Eof(); ds.Next())
        existentes.push_back(ds.Fields(0)->AsInteger());
    std::sort(existentes.begin(), existentes.end());
    return existentes;
}

// The lines as the staging table takes them: the line's index, then the eight known columns.
QList<QVariantList> LinhasPreparacao(const TLinhasLidas& Lidas, const QList<qsizetype>& Quais) {
    QList<qsizetype> destinos;
    for (const QString& c : Lidas.Colunas)
        destinos << ColunasConhecidas().indexOf(c) + 1;
    QList<QVariantList> linhas;
    linhas.reserve(Quais.size());
    for (qsizetype i : Quais) {
        const QVariantList& l = Lidas.Valores.at(i);
        QVariantList p(ColunasConhecidas().size() + 1);
        p[0] = int(Lidas.Indices.at(i));
        for (qsizetype c = 0; c < destinos.size(); ++c)
            p[destinos.at(c)] = l.at(c);
        linhas.append(std::move(p));
    }
    return linhas;
}

// Applies the good lines the bulk copy of ImportaTIPI left, in the open transaction: the row of
// each NCM and EX is updated when the table has it and inserted otherwise, with the columns of
// the file and the integration date. A line met again later in the file wins, as if each line
// had been applied in turn. Lines the server refuses join `Rejeitadas`.
//
// They go through the staging table, which one statement applies: the rows already in the table
// are updated, the others inserted plainly. The import holds the table against other writers
// until it commits, so no row of the same key can come in between.
void AplicarLinhas(TConexaoServidor* Conexao, TTabelaPreparacao& preparacao,
                   const TLinhasLidas& Lidas, const QDate& Data, QList<qsizetype>& Rejeitadas,
                   TImpotacaoNCM& Resultado) {
    Resultado.NumAlterados = quint32(Lidas.Valores.size());
    if (Lidas.Valores.isEmpty())
        return;
    QList<qsizetype> restantes(Lidas.Valores.size());
    std::iota(restantes.begin(), restantes.end(), qsizetype(0));
    preparacao.Copiar(LinhasPreparacao(Lidas, restantes));
    const QStringList& colunas = Lidas.Colunas;

    QStringList valores, atribuicoes;
    for (const QString& c : colunas) {
        valores << ValorConvertido(c);
        if (c != kCodNcm && c != kCodTipi)
            atribuicoes << c + QStringLiteral(" = n.") + c;
    }
    const QString data = TDialetoSQL::DataToSQL(bdPostgreSQL, Data);
    atribuicoes << QStringLiteral("DTA_INTEGRACAO = ") + data;
    // Byte order groups equal codes as the table's collation does, at a fraction of its cost.
    const QString chave = QStringLiteral("s.COD_FNCM COLLATE \"C\", s.COD_FTIPI::numeric(3)");
    // The lines, one per key, the last of the file winning; with `existe` whether the table has
    // the key, asked of one hashed read of the table's keys before the first row is written (the
    // sort takes every line first).
    const auto linhas = [&](const QString& Condicao, bool Existe) {
        return QStringLiteral("(SELECT DISTINCT ON (") + chave + QStringLiteral(") ") +
               valores.join(QStringLiteral(", ")) +
               (Existe ? QStringLiteral(", coalesce((s.COD_FNCM, s.COD_FTIPI::numeric(3)) IN "
                                        "(SELECT t.COD_FNCM, t.COD_FTIPI FROM tab_ftipi t), "
                                        "false) AS existe")
                       : QString()) +
               QStringLiteral(" FROM ") + preparacao.Nome() + QStringLiteral(" s WHERE ") +
               Condicao + QStringLiteral(" ORDER BY ") + chave +
               QStringLiteral(", s.linha DESC) n");
    };
    // Each part reads the lines on its own: a reading shared by both would be kept aside in
    // full, which costs more than reading them twice.
    const auto instrucao = [&](const QString& Condicao) {
        return QStringLiteral("WITH a AS (UPDATE tab_ftipi t SET ") +
               atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
               linhas(Condicao, false) +
               QStringLiteral(
                   " WHERE t.COD_FNCM = n.COD_FNCM AND t.COD_FTIPI = n.COD_FTIPI) "
                   "INSERT INTO tab_ftipi (") +
               colunas.join(QStringLiteral(", ")) + QStringLiteral(", DTA_INTEGRACAO) SELECT n.") +
               colunas.join(QStringLiteral(", n.")) + QStringLiteral(", ") + data +
               QStringLiteral(" FROM ") + linhas(Condicao, true) +
               QStringLiteral(" WHERE NOT n.existe");
    };
    int inseridas = 0;
    const QList<TLinhaRecusada> recusadas = preparacao.Aplicar(instrucao, inseridas);
    for (const TLinhaRecusada& l : recusadas) {
        Rejeitadas.append(l.Linha);
        Conexao->GravarLog(tlErro,
                           QStringLiteral("Importação de NCM: linha %1 rejeitada: %2")
                               .arg(l.Linha + 1)
                               .arg(l.Motivo),
                           true);
    }
    Resultado.NumInseridos += quint32(inseridas);
    Resultado.NumAlterados -= quint32(recusadas.size() + inseridas);
}

}  // namespace

QString TTIPI::ArquivoRejeitados(const QString& CaminhoArquivo) {
    return CaminhoArquivo.left(qMax<qsizetype>(0, CaminhoArquivo.size() - 4)) +
           QStringLiteral("_REJEITADOS") + QStringLiteral(".csv");
}

QString TTIPI::SQLNCM_Tarquelo() {
    // The code of an EX-0 row as the NCM table keys it; `p` holds the keys of the rows stored
    // with blanks around the code, read once: only such a key can be shared by several EX-0 rows.
    const QString chave = QStringLiteral("substr(trim(t.cod_fncm), 1, 8)");
    const auto colunas = [](const QString& Codigo, bool Existe) {
        return Codigo +
               QStringLiteral(
                   " AS cod_fncm, substr(t.des_ncm, 1, 65) AS des_ncm, t.cod_unidade "
                   "AS und_ncm, t.dta_vigencia AS dta_ncm") +
               (Existe ? QStringLiteral(", coalesce(") + Codigo +
                             QStringLiteral(" IN (SELECT f.cod_fncm FROM tab_fncm f), false) AS "
                                            "existe")
                       : QString());
    };
    // The EX-0 row of each code, the first in the table's order. A row whose code reads as it is
    // stored, and whose key no row with blanks shares, is its code's only one and is taken as it
    // stands, without sorting the table; the rows of the shared keys are sorted and the first of
    // each taken.
    const auto origem = [&](bool Existe) {
        return QStringLiteral("(SELECT ") + colunas(QStringLiteral("t.cod_fncm::text"), Existe) +
               QStringLiteral(
                   " FROM tab_ftipi t WHERE coalesce(t.cod_ftipi, 0) = 0 AND "
                   "t.cod_fncm::text = ") +
               chave +
               QStringLiteral(
                   " AND t.cod_fncm::text NOT IN (SELECT p.cod_fncm FROM p) UNION ALL "
                   "(SELECT DISTINCT ON (") +
               chave + QStringLiteral(" COLLATE \"C\") ") + colunas(chave, Existe) +
               QStringLiteral(" FROM tab_ftipi t JOIN p ON p.cod_fncm = ") + chave +
               QStringLiteral(" WHERE coalesce(t.cod_ftipi, 0) = 0 ORDER BY ") + chave +
               QStringLiteral(" COLLATE \"C\", t.cod_fncm)) o");
    };
    // The rows of the NCM table that differ are updated and the missing ones inserted plainly
    // (whether the table has a code asked of hashed reads of its keys, which see the table as
    // the statement found it); the import holds the table against other writers until it
    // commits.
    return QStringLiteral(
               "WITH p AS MATERIALIZED (SELECT DISTINCT substr(trim(b.cod_fncm), 1, 8) AS "
               "cod_fncm FROM tab_ftipi b WHERE coalesce(b.cod_ftipi, 0) = 0 AND "
               "b.cod_fncm::text <> substr(trim(b.cod_fncm), 1, 8)), a AS (UPDATE tab_fncm f SET "
               "des_ncm = o.des_ncm, und_ncm = o.und_ncm, dta_ncm = o.dta_ncm FROM ") +
           origem(false) +
           QStringLiteral(
               " WHERE f.cod_fncm = o.cod_fncm AND (f.des_ncm, f.und_ncm, f.dta_ncm) "
               "IS DISTINCT FROM (o.des_ncm::varchar(65), o.und_ncm, o.dta_ncm)) "
               "INSERT INTO tab_fncm (cod_fncm, des_ncm, und_ncm, dta_ncm) SELECT "
               "o.cod_fncm, o.des_ncm, o.und_ncm, o.dta_ncm FROM ") +
           origem(true) + QStringLiteral(" WHERE NOT o.existe");
}

QString TTIPI::MensagemImportacao(const TImpotacaoNCM& Resultado) {
    const bool falhou =
        Resultado.NumRejeitados > 0 || Resultado.FalhaAtualizacaoNCM || Resultado.FalhaDesativacao;
    QString m = falhou ? QStringLiteral(
                             "Arquivo importado com erros.\r\nVerifique o arquivo de "
                             "LOG.\r\n\r\n")
                       : QStringLiteral("Arquivo importado sem erros.\r\n\r\n");
    m += QString::number(Resultado.NumInseridos) + QStringLiteral(" Registros Inseridos.") +
         QStringLiteral("\r\n") + QString::number(Resultado.NumAlterados) +
         QStringLiteral(" Registros Alterados.") + QStringLiteral("\r\n") +
         QString::number(Resultado.NumDesativados) + QStringLiteral(" NCMs Desativados.");
    if (Resultado.FalhaAtualizacaoNCM)
        m += QStringLiteral("\r\nFalha ao atualizar a tabela NCM.");
    if (Resultado.FalhaDesativacao)
        m += QStringLiteral("\r\nFalha ao desativar NCMs.");
    return m;
}

void TTIPI::CancelarImportacao() {
    FCancelarImportacao = true;
}

TImpotacaoNCM TTIPI::ImportaTIPI(const QString& CaminhoArquivo, const QString& DataIntegracao,
                                 bool DesativarNCM, int& num_tot_reg, int& num_reg_atual) {
    TImpotacaoNCM r;
    num_reg_atual = 1;
    FCancelarImportacao = false;
    const QDate dataIntegracao = QDate::fromString(DataIntegracao, QStringLiteral("dd/MM/yyyy"));
    if (!dataIntegracao.isValid())
        throw EVorstalAlert(QStringLiteral("Data de integração inválida: ") + DataIntegracao);
    if (!QFile::exists(CaminhoArquivo))
        throw EVorstalError(QStringLiteral("Arquivo não encontrado: ") + CaminhoArquivo);
    QFile entrada(CaminhoArquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível abrir o arquivo: ") + CaminhoArquivo,
                            entrada.errorString());
    const QByteArray bytes = entrada.readAll();
    entrada.close();
    TArquivoCSVTIPI arquivo(bytes);
    const qint64 linhasArquivo = arquivo.ContarLinhas();
    QList<TArquivoCSVTIPI::TRegistro> registros;
    registros.reserve(qsizetype(linhasArquivo) + 1);
    {
        TArquivoCSVTIPI::TRegistro registro;
        while (arquivo.Ler(registro))
            registros.append(registro);
    }
    // A file with nothing past its header would import nothing, and with the deactivation
    // would close every NCM of the table: it is refused before anything is written.
    if (std::none_of(registros.cbegin() + qMin<qsizetype>(1, registros.size()), registros.cend(),
                     [](const TArquivoCSVTIPI::TRegistro& l) { return !l.Conteudo.isEmpty(); }))
        throw EVorstalAlert(QStringLiteral("O arquivo não contém registros para importar: ") +
                            CaminhoArquivo);
    num_tot_reg = int(linhasArquivo);
    TArquivoRejeitados rejeitados(ArquivoRejeitados(CaminhoArquivo));
    TConexaoServidor* con = ConexaoServidor();

    // The header: its names by position; the known ones are used.
    rejeitados.Gravar(registros.constFirst());
    const QStringList cabecalho =
        TArquivoCSVTIPI::Dividir(arquivo.Decodificar(registros.constFirst().Conteudo));
    TLinhasLidas boas;
    boas.Colunas = QStringList{kCodNcm, kCodTipi};
    QList<TColuna> usadas;
    for (qsizetype i = 0; i < cabecalho.size(); ++i) {
        const QString& nome = cabecalho.at(i);
        if (nome.isEmpty() || !ColunasConhecidas().contains(nome))
            continue;
        if (!boas.Colunas.contains(nome))
            boas.Colunas << nome;
        usadas.append({i, nome, boas.Colunas.indexOf(nome), nome == kFlgAtivo,
                       nome == kAlqIpi || nome == kCodTipi});
    }

    // The lines, read and checked here: the bad ones by their index in `registros`; the good
    // ones whose NCM and EX the table lacks straight into it in bulk while the file is still
    // read, so that the server stores them meanwhile; the others into `boas`, for the staging
    // table. Only while every key is in the usual form (ChaveSimples) and none repeats in the
    // file: then each new line is inserted as it stands, with the same conversions the staging
    // table makes, and needs neither it nor the choice of the last line of a key. Otherwise, or
    // when the server refuses the copy (which is then undone), every good line goes through the
    // staging table, which decides them one by one.
    QList<qsizetype> rejeitadas;
    boas.Valores.reserve(registros.size());
    boas.Indices.reserve(registros.size());
    // The integration date as the server reads it, one text shared by every line.
    const TLeitor leitor(arquivo, usadas, boas.Colunas.size(),
                         dataIntegracao.toString(Qt::ISODate));
    std::vector<TArquivoCSVTIPI::TTrecho> trechos;
    QList<qsizetype> diretas;
    std::vector<qint64> chaves;
    std::unique_ptr<TConexaoServidor::TCopiaAberta> copia;
    constexpr qsizetype kBloco = 1 << 16;
    QByteArray bloco;

    auto concluir = [&] {
        std::sort(rejeitadas.begin(), rejeitadas.end());
        for (qsizetype n : rejeitadas)
            rejeitados.Gravar(registros.at(n));
        r.NumRejeitados = quint32(rejeitadas.size());
        rejeitados.Concluir(r.NumRejeitados > 0);
    };
    // The lines of the copy go through the staging table after all; the copy is undone.
    const auto desviarDiretas = [&] {
        copia.reset();
        for (qsizetype n : diretas) {
            arquivo.DividirBytes(registros.at(n).Conteudo, trechos);
            boas.Valores.append(leitor.Valores(registros.at(n).Conteudo, trechos));
            boas.Indices.append(n);
        }
        diretas.clear();
    };

    try {
        // Creating the staging table commits what is pending: before anything is written.
        TTabelaPreparacao preparacao(*con, QStringLiteral("tmp_preparacao_tipi"),
                                     ColunasConhecidas());
        con->ExecutarSQL(QStringLiteral("LOCK TABLE tab_ftipi IN SHARE ROW EXCLUSIVE MODE"), 0);
        const std::vector<qint64> existentes = ChavesExistentes(con);
        copia = con->AbrirCopia(QStringLiteral("tab_ftipi"),
                                boas.Colunas + QStringList{QStringLiteral("DTA_INTEGRACAO")});
        bloco.reserve(kBloco + 4096);

        // The message loop runs before the first line and then every fifty: often enough for
        // the window, without costing more than the reading itself.
        for (qsizetype n = 1; n < registros.size(); ++n, ++num_reg_atual) {
            if (n % 50 == 1)
                QCoreApplication::processEvents();
            if (FCancelarImportacao)
                break;
            TArquivoCSVTIPI::TRegistro& linha = registros[n];
            if (linha.Conteudo.endsWith(';'))
                linha.Conteudo.append(';');
            arquivo.DividirBytes(linha.Conteudo, trechos);
            // A record with no text reads as one empty value.
            const bool vazia = trechos.size() == 1 && trechos.front().Tamanho == 0;
            if (vazia || qsizetype(trechos.size()) < cabecalho.size() ||
                !leitor.NcmValido(linha.Conteudo, trechos)) {
                rejeitadas.append(n);
                continue;
            }
            if (copia) {
                const qint64 chave = leitor.Chave(linha.Conteudo, trechos);
                if (chave < 0) {
                    desviarDiretas();
                } else if (!std::binary_search(existentes.cbegin(), existentes.cend(), chave)) {
                    leitor.Codificar(bloco, linha.Conteudo, trechos);
                    chaves.push_back(chave);
                    diretas.append(n);
                    if (bloco.size() >= kBloco) {
                        copia->Enviar(bloco);
                        bloco.resize(0);  // keeps the capacity for the next block
                    }
                    continue;
                }
            }
            boas.Valores.append(leitor.Valores(linha.Conteudo, trechos));
            boas.Indices.append(n);
        }

        if (FCancelarImportacao) {
            // Nothing stays: the table is as it was; the lines rejected so far are kept.
            copia.reset();
            con->RollBackTransaction();
            r.Cancelada = true;
            concluir();
            return r;
        }
        if (copia) {
            std::sort(chaves.begin(), chaves.end());
            if (std::adjacent_find(chaves.cbegin(), chaves.cend()) != chaves.cend()) {
                desviarDiretas();
            } else {
                try {
                    copia->Enviar(bloco);
                    copia->Concluir();
                    copia.reset();
                } catch (const EVorstalException&) {
                    // Undone on the server; the staging table finds the lines it refuses.
                    desviarDiretas();
                }
            }
        }
        r.NumInseridos = quint32(diretas.size());
        AplicarLinhas(con, preparacao, boas, dataIntegracao, rejeitadas, r);
    } catch (...) {
        // Nothing of this import stays; the lines rejected so far are kept.
        try {
            copia.reset();
            con->RollBackTransaction();
            concluir();
        } catch (...) {
        }
        throw;
    }

    if (ExecutarEtapa(con, QStringLiteral("LOCK TABLE tab_fncm IN SHARE ROW EXCLUSIVE MODE"),
                      QStringLiteral("Falha ao atualizar a tabela NCM.")) < 0 ||
        ExecutarEtapa(con, SQLNCM_Tarquelo(), QStringLiteral("Falha ao atualizar a tabela NCM.")) <
            0)
        r.FalhaAtualizacaoNCM = true;
    if (DesativarNCM) {
        const QString d = TDialetoSQL::DataToSQL(bdPostgreSQL, dataIntegracao);
        const QString vespera = TDialetoSQL::DataToSQL(bdPostgreSQL, dataIntegracao.addDays(-1));
        // Only rows still valid on the integration date are closed: a row an earlier import
        // closed keeps its real end.
        const int n =
            ExecutarEtapa(con,
                          QStringLiteral("UPDATE tab_ftipi SET DTA_VALIDADE = ") + vespera +
                              QStringLiteral(", DTA_INTEGRACAO = ") + d +
                              QStringLiteral(" WHERE coalesce(DTA_INTEGRACAO, ") + vespera +
                              QStringLiteral(") < ") + d +
                              QStringLiteral(" AND (DTA_VALIDADE IS NULL OR DTA_VALIDADE >= ") + d +
                              QStringLiteral(")"),
                          QStringLiteral("Falha ao desativar NCMs."));
        if (n < 0)
            r.FalhaDesativacao = true;
        else
            r.NumDesativados = quint32(n);
    }
    con->CommitTransaction();
    concluir();
    return r;
}
