/*
 * Reads and writes the program's INI configuration, keeping passwords scrambled on disk and clear
 * in memory. Campos ties each section and key to a string of the records, and both directions loop
 * over that one table, while TDocumentoIni finds and replaces the lines of the text. Reading fills
 * fresh records and hands them over only when every key was accepted. Writing checks all values
 * first, then merges them into the lines already in the file. The two share erroLeitura_: a failed
 * reading blocks writing until a later LerArquivoIni clears it.
 */
#include "U_ArquivoIni.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <optional>
#include <vector>

#include "U_ArquivoPrivado.h"
#include "U_ChaveCriptografia.h"
#include "U_Criptografia.h"
#include "U_TextoIni.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

// How a key's value is kept in the file.
enum class TGuarda {
    Texto,             // as typed
    Senha,             // scrambled
    SenhaOuTextoClaro  // scrambled; a value that is not three-digit groups is an old clear value
};

// Ties one key of the file to one string of the records. The row does not own valor, which points
// into the TRegistrosIni given to Campos, so those records must outlive the table.
struct TCampoIni {
    const char* secao;
    const char* chave;
    QString* valor;
    QString padraoLeitura;  // value of an absent key
    TGuarda guarda = TGuarda::Texto;
};

// Every key of the file, in the order it is written. The APPUPDATE key sits
// among the WSNFE keys: a fresh file gets [APPUPDATE] after the whole [WSNFE].
std::vector<TCampoIni> Campos(TRegistrosIni& r) {
    // These defaults serve reading only, and only for a key that is absent: a key present with
    // nothing after "=" reads as empty. GravarArquivoIni does not look at them and writes each
    // field as it stands.
    const QString vazio;
    const QString falso = QStringLiteral("FALSE");
    const QString zero = QStringLiteral("0");
    const QDate hoje = QDate::currentDate();
    // Padded with zeros to a fixed width, so March gives "03".
    const QString mes = QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0'));
    const QString ano = QStringLiteral("%1").arg(hoje.year(), 4, 10, QLatin1Char('0'));
    return {
        {"BD", "TIPOCONECTOR", &r.BD.TipoConector, QStringLiteral("tcbdDOA")},
        {"BD", "TIPOLOGONDATABASE", &r.BD.TipoLogonDataBase, QStringLiteral("ldbTNSNames")},
        {"BD", "TIPOBD", &r.BD.TipoBanco, QStringLiteral("bdPostgreSQL")},
        {"BD", "IPBANCO", &r.BD.IPBanco, vazio},
        {"BD", "NOMEBANCO", &r.BD.NomeBanco, vazio},
        {"BD", "USUARIO", &r.BD.Usuario, vazio},
        {"BD", "PORTA", &r.BD.Porta, vazio},
        {"BD", "SENHA", &r.BD.Senha, vazio, TGuarda::Senha},
        {"OPCOES", "NUM_MAX_REG_CAD", &r.Opcoes.NumMaximoRegCad, QStringLiteral("100")},
        {"OPCOES", "DEBUGAR", &r.Opcoes.Debugar, zero},
        {"PROXY", "HOST", &r.Proxy.Host, vazio},
        {"PROXY", "PORTA", &r.Proxy.Porta, vazio},
        {"PROXY", "USUARIO", &r.Proxy.Usuario, vazio},
        {"PROXY", "SENHA", &r.Proxy.Senha, vazio, TGuarda::Senha},
        {"PROXY", "USUARIO_PROXY", &r.Proxy.Usuario_Proxy, vazio},
        {"PROXY", "SENHA_PROXY", &r.Proxy.Senha_Proxy, vazio, TGuarda::SenhaOuTextoClaro},
        {"FASTCOMMERCE", "NOMELOJA", &r.FastCommerce.NomeLoja, vazio},
        {"FASTCOMMERCE", "IDLOJA", &r.FastCommerce.Id_Loja, vazio},
        {"FASTCOMMERCE", "URL", &r.FastCommerce.URL, vazio},
        {"FASTCOMMERCE", "USUARIO", &r.FastCommerce.Usuario, vazio},
        {"FASTCOMMERCE", "SENHA", &r.FastCommerce.Senha, vazio, TGuarda::Senha},
        {"CIASHOP", "URL", &r.CIAShop.URL, vazio},
        {"CIASHOP", "IDLOJA", &r.CIAShop.Id_Loja, vazio},
        {"CIASHOP", "LJASSOCIACAO", &r.CIAShop.Lj_Associacao, vazio},
        {"CIASHOP", "LJCODIGO", &r.CIAShop.Lj_Codigo, vazio},
        {"CIASHOP", "PORTA", &r.CIAShop.Porta, vazio},
        {"CIASHOP", "SENHA", &r.CIAShop.Senha, vazio, TGuarda::Senha},
        {"WSNFE", "URLCONSULTA", &r.WSNFE.UrlConsulta, vazio},
        {"WSNFE", "URLDOWNLOAD", &r.WSNFE.UrlDownload, vazio},
        {"WSNFE", "USUARIO", &r.WSNFE.Usuario, vazio},
        {"APPUPDATE", "TEMPOENTREPROCESSOS", &r.UpdateVersao.TempoEntreProcessos, vazio},
        {"WSNFE", "SENHA", &r.WSNFE.Senha, vazio, TGuarda::Senha},
        {"WSNFE", "TEMPOENTREPROCESSOS", &r.WSNFE.TempoEntreProcessos, zero},
        {"WSNFE", "NUMEROTENTATIVAS", &r.WSNFE.NumeroTentativas, zero},
        {"WSNFE", "TEMPOLIMITETENTATIVA", &r.WSNFE.TempoEsperaLimiteTentativa, zero},
        {"WSNFE", "PASTADESTINOXMLNFE", &r.WSNFE.PastaDestinoXMLNfe, vazio},
        {"WSNFE", "PASTASCHEMAS", &r.WSNFE.PastaSchemas, vazio},
        {"WSNFE", "VISUALIZARFORMCAMPANHA", &r.WSNFE.VisualizarFormCampanha, vazio},
        {"WSNFE", "FAZERDOWNLOADXML", &r.WSNFE.FazerDownloadXML, vazio},
        {"WSNFE", "DIASCONSULTA", &r.WSNFE.DiasConsulta, zero},
        {"WSNFE", "LINKCONSULTANFE", &r.WSNFE.LinkConsultaNFe, vazio},
        {"WSNFE", "MANIFESTACIENCIAXML", &r.WSNFE.ManifestaCienciaXML, vazio},
        {"WSNFE", "NFECODESTABELECIMENTO", &r.WSNFE.NfeCodEstabelecimento, vazio},
        {"WSNFE", "NFESEMMANIFESTO", &r.WSNFE.NfeSemManifesto, falso},
        {"WSNFE", "NFEMANIFESTADA", &r.WSNFE.NfeManifestada, falso},
        {"WSNFE", "NFEMANIFESTODOWNLOAD", &r.WSNFE.NfeManifestoDownload, falso},
        {"WSNFE", "NFEAGUARDANDOMANIFESTO", &r.WSNFE.NfeAguardandoManifesto, falso},
        {"WSNFE", "NFERECUSADA", &r.WSNFE.NfeRecusada, falso},
        {"WSNFE", "NFEMANIFESTOCONFIRMADO", &r.WSNFE.NfeManifestoConfirmado, falso},
        {"WSNFE", "NFEMANIFESTOCIENTE", &r.WSNFE.NfeManifestoCiente, falso},
        {"WSNFE", "NFEMANIFESTODESCONHECIMENTO", &r.WSNFE.NfeManifestoDesconhecimento, falso},
        {"WSNFE", "NFEMANIFESTONAOREALIZADO", &r.WSNFE.NfeManifestoNaoRealizada, falso},
        {"FILTROPERIODOAUTO", "MESPESQUISA", &r.FiltroPeriodoAuto.MesPesquisa, mes},
        {"FILTROPERIODOAUTO", "ANOPESQUISA", &r.FiltroPeriodoAuto.AnoPesquisa, ano},
        {"PARAMETROPADRAO", "COD_FESTABELECIMENTO", &r.ParametroPadrao.Cod_FEstabelecimento, vazio},
        {"IMPORTACAOXML", "PATH", &r.ImportacaoXML.path, vazio},
        {"IMPORTACAOXML", "DATAPADRAO", &r.ImportacaoXML.DataPadrao, vazio},
        {"TOLERANCIA", "VALOR", &r.Tolerancia.Valor, vazio},
        {"EMAILALERTA", "SERVIDOR", &r.EmailAlerta.Servidor, vazio},
        {"EMAILALERTA", "USUARIO", &r.EmailAlerta.Usuario, vazio},
        {"EMAILALERTA", "SENHA", &r.EmailAlerta.Senha, vazio, TGuarda::Senha},
    };
}

// The lines of an INI file. Names compare case-insensitively; the first
// section of a name and the first key of a name in it count.
class TDocumentoIni {
  public:
    static TDocumentoIni Carregar(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw EVorstalError(
                QStringLiteral("Não foi possível ler o arquivo de configuração %1.").arg(arquivo),
                f.errorString());
        TDocumentoIni doc;
        // The path goes along with the bytes, which are read whole before the lines are split.
        doc.linhas_ = TextoIni::LinhasDoArquivo(f.readAll(), arquivo);
        return doc;
    }

    // Windows-1252 with CR LF, owner-only, replacing the old file whole.
    void Salvar(const QString& arquivo) const {
        // The whole content is built in memory first, so a line that cannot be encoded raises
        // before the old file is touched. The check covers lines that came from the file as well
        // as the ones set by Definir.
        QByteArray bytes;
        for (const QString& linha : linhas_) {
            if (!Win1252::Representavel(linha))
                throw EVorstalError(
                    QStringLiteral("Não foi possível gravar o arquivo de configuração %1: a "
                                   "linha \"%2\" tem caracteres que o arquivo não pode guardar "
                                   "(Windows-1252).")
                        .arg(arquivo, linha));
            bytes += Win1252::Codificar(linha) + "\r\n";
        }
        ArquivoPrivado::Gravar(
            arquivo, bytes,
            QStringLiteral("Não foi possível gravar o arquivo de configuração %1.").arg(arquivo));
    }

    // Tells an absent key from an empty one: no value when the section or the key is missing, an
    // empty string for "PORTA=". LerExistente relies on this to apply a default only to absent
    // keys.
    std::optional<QString> Valor(const QString& secao, const QString& chave) const {
        const qsizetype i = LinhaDaChave(secao, chave);
        if (i < 0)
            return std::nullopt;
        QString nome, valor;
        NomeValor(linhas_.at(i), nome, valor);
        return valor;
    }

    // Changes one key and leaves the other lines as they are, comments and unknown keys included.
    // A missing section goes to the end of the file, and a missing key to the end of its section.
    void Definir(const QString& secao, const QString& chave, const QString& valor) {
        const qsizetype inicio = LinhaDaSecao(secao);
        if (inicio < 0) {
            // A blank line separates the new section from the text before it, unless the file is
            // empty or already ends in one.
            if (!linhas_.isEmpty() && !linhas_.last().trimmed().isEmpty())
                linhas_ << QString();
            linhas_ << QLatin1Char('[') + secao + QLatin1Char(']');
            linhas_ << chave + QLatin1Char('=') + valor;
            return;
        }
        const qsizetype i = LinhaDaChave(secao, chave);
        if (i >= 0) {
            QString nome, antigo;
            NomeValor(linhas_.at(i), nome, antigo);
            // The name keeps the spelling it has in the file, but spaces around "=" are lost:
            // "Porta = 1" set to 2 becomes "Porta=2".
            linhas_[i] = nome + QLatin1Char('=') + valor;
            return;
        }
        // After the section's last line that is not blank.
        qsizetype fim = FimDaSecao(inicio);
        // With the header at 0, keys at 1 and 2, a blank at 3 and the next header at 4, fim goes
        // from 4 to 3 and the new key lands before the blank. Stopping at inicio keeps the key
        // below its header when the section holds only blank lines.
        while (fim - 1 > inicio && linhas_.at(fim - 1).trimmed().isEmpty())
            --fim;
        linhas_.insert(fim, chave + QLatin1Char('=') + valor);
    }

  private:
    // Accepts spaces around the line and inside the brackets and ignores what follows the first
    // "]", so "[ BD ] x" names BD. A line with no closing bracket is not a header.
    static bool NomeSecao(const QString& linha, QString& nome) {
        const QString t = linha.trimmed();
        if (!t.startsWith(QLatin1Char('[')))
            return false;
        const qsizetype fecha = t.indexOf(QLatin1Char(']'));
        if (fecha < 0)
            return false;
        nome = t.mid(1, fecha - 1).trimmed();
        return true;
    }

    // Splits at the first "=", so a value may contain others: "URL=a?b=c" gives the name URL and
    // the value "a?b=c". A line such as ";PORTA=1" is split too, but its name is ";PORTA" and so
    // does not match the key PORTA.
    static bool NomeValor(const QString& linha, QString& nome, QString& valor) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0)
            return false;
        nome = linha.left(igual).trimmed();
        valor = linha.mid(igual + 1).trimmed();
        return true;
    }

    qsizetype LinhaDaSecao(const QString& secao) const {
        QString nome;
        for (qsizetype i = 0; i < linhas_.size(); ++i) {
            if (NomeSecao(linhas_.at(i), nome) && nome.compare(secao, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // Index just past the section: that of the next header, or the number of lines for the last
    // section.
    qsizetype FimDaSecao(qsizetype inicio) const {
        QString nome;
        qsizetype i = inicio + 1;
        while (i < linhas_.size() && !NomeSecao(linhas_.at(i), nome))
            ++i;
        return i;
    }

    // The search stays between the header and the section's end because names such as SENHA and
    // USUARIO repeat across sections. Returns -1 when either the section or the key is missing.
    qsizetype LinhaDaChave(const QString& secao, const QString& chave) const {
        const qsizetype inicio = LinhaDaSecao(secao);
        if (inicio < 0)
            return -1;
        const qsizetype fim = FimDaSecao(inicio);
        QString nome, valor;
        for (qsizetype i = inicio + 1; i < fim; ++i) {
            if (NomeValor(linhas_.at(i), nome, valor) &&
                nome.compare(chave, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // In file order, comments and blank lines included; Salvar ends each one with CR LF.
    QStringList linhas_;
};

// Names a key in error messages, as in "[SENHA] da seção [BD]"; the value itself is left out,
// which matters for passwords.
QString Nome(const TCampoIni& campo) {
    return QStringLiteral("[%1] da seção [%2]")
        .arg(QLatin1String(campo.chave), QLatin1String(campo.secao));
}

}  // namespace

TArquivoIni::TArquivoIni(QObject* parent) : TClasseBasica(parent) {}

TArquivoIni::~TArquivoIni() = default;

QString TArquivoIni::ArquivoCompleto() const {
    // A separator is added only when the path lacks one, and either slash counts. An empty path
    // would give the bare file name, but ValidarNomes refuses it before any reading or writing.
    if (caminhoArquivo_.isEmpty() || caminhoArquivo_.endsWith(QLatin1Char('/')) ||
        caminhoArquivo_.endsWith(QLatin1Char('\\')))
        return caminhoArquivo_ + nomeArquivo_;
    return caminhoArquivo_ + QLatin1Char('/') + nomeArquivo_;
}

// Both reading and writing start here, since the full path needs the two parts. The message is
// logged before it is raised, and the file name is checked first, so only that one is reported
// when both are empty.
void TArquivoIni::ValidarNomes() {
    if (nomeArquivo_.isEmpty()) {
        const QString msg =
            QStringLiteral("O atributo [NomeArquivo] é de preenchimento Obrigatório");
        GravarLog(tlErro, msg, true);
        throw EVorstalError(msg);
    }
    if (caminhoArquivo_.isEmpty()) {
        const QString msg =
            QStringLiteral("O atributo [CaminhoArquivo] é de preenchimento Obrigatório");
        GravarLog(tlErro, msg, true);
        throw EVorstalError(msg);
    }
}

void TArquivoIni::LerArquivoIni() {
    ValidarNomes();
    const QString arquivo = ArquivoCompleto();
    // A missing file is no error. erroLeitura_ has to be cleared before GravarArquivoIni, which
    // refuses to write while it holds a text.
    if (!QFile::exists(arquivo)) {
        // First start: the scrambling key is made together with the file.
        erroLeitura_.clear();
        ChaveCriptografia::ObterOuCriar(arquivo);
        // Writes the records as they are in memory, after filling in the few basic defaults; the
        // new file is not read back.
        GravarArquivoIni();
        return;
    }
    try {
        LerExistente(arquivo);
        // Reached only when LerExistente did not raise, so a successful reading is what allows
        // writing again.
        erroLeitura_.clear();
    } catch (const EVorstalException& e) {
        // The text is kept for GravarArquivoIni to show as the cause of its refusal; the same
        // exception then goes on to the caller.
        erroLeitura_ =
            e.Message2.isEmpty() ? e.Message : e.Message + QLatin1Char('\n') + e.Message2;
        throw;
    } catch (const std::exception& e) {
        erroLeitura_ = QString::fromUtf8(e.what());
        throw;
    }
}

// Fills a local set of records, so an error halfway leaves r_ as it was before the call.
void TArquivoIni::LerExistente(const QString& arquivo) {
    const TDocumentoIni doc = TDocumentoIni::Carregar(arquivo);
    TRegistrosIni lidos;
    // Fetched at the first scrambled password and reused for the rest; a file without any can be
    // read with no key at all.
    std::optional<quint16> chave;
    for (const TCampoIni& campo : Campos(lidos)) {
        const QString secao = QLatin1String(campo.secao);
        QString valor = doc.Valor(secao, QLatin1String(campo.chave)).value_or(campo.padraoLeitura);
        // Only a SenhaOuTextoClaro key may hold a clear value: "abc" in SENHA_PROXY is taken as it
        // is, while in a Senha key it raises the error below.
        const bool claro =
            campo.guarda == TGuarda::SenhaOuTextoClaro && !Criptografia::FormaCriptografada(valor);
        // Empty passwords skip all this, so they need neither the scrambled form nor the key.
        if (campo.guarda != TGuarda::Texto && !valor.isEmpty() && !claro) {
            if (!Criptografia::FormaCriptografada(valor))
                throw EVorstalError(QStringLiteral("A senha da chave %1 do arquivo %2 não pode ser "
                                                   "lida: o valor gravado não é uma senha "
                                                   "criptografada.")
                                        .arg(Nome(campo), arquivo));
            if (!chave) {
                quint16 k = 0;
                if (!ChaveCriptografia::Obter(arquivo, k))
                    throw EVorstalError(
                        QStringLiteral("A senha da chave %1 do arquivo %2 está criptografada, "
                                       "mas a chave de criptografia não foi encontrada: coloque "
                                       "o arquivo %3 ao lado do arquivo de configuração ou "
                                       "informe a chave na variável de ambiente %4.")
                            .arg(Nome(campo), arquivo, ChaveCriptografia::ArquivoChave(arquivo),
                                 ChaveCriptografia::VariavelAmbiente()));
                chave = k;
            }
            valor = Criptografia::Descriptografar(valor, *chave);
        }
        *campo.valor = valor;
    }
    // The only place where reading changes r_, reached once every key was accepted.
    r_ = lidos;
}

// The order matters: values are checked before the scrambling key may be created, and the file is
// replaced only in the last step. A refused value therefore leaves the disk untouched.
void TArquivoIni::GravarArquivoIni() {
    ValidarNomes();
    const QString arquivo = ArquivoCompleto();
    // Writing rewrites every key from the records: after a failed reading
    // that would put empty values in place of the file's own.
    if (!erroLeitura_.isEmpty())
        throw EVorstalError(
            QStringLiteral("O arquivo de configuração %1 não foi lido e por isso não será "
                           "gravado. Corrija o problema da leitura e abra o arquivo novamente.")
                .arg(arquivo),
            erroLeitura_);

    // Fills only empty fields, and in r_ itself, so the records keep the default after the file is
    // written.
    auto preencher = [](QString& campo, const char* padrao) {
        if (campo.isEmpty())
            campo = QLatin1String(padrao);
    };
    preencher(r_.BD.TipoConector, "tcbdDOA");
    preencher(r_.BD.TipoLogonDataBase, "ldbTNSNames");
    preencher(r_.BD.TipoBanco, "bdPostgreSQL");
    preencher(r_.Opcoes.NumMaximoRegCad, "100");
    preencher(r_.Opcoes.Debugar, "1");

    // The rows point into r_, so what preencher has just filled in is what gets checked and
    // written.
    const std::vector<TCampoIni> campos = Campos(r_);
    bool temSenha = false;
    for (const TCampoIni& campo : campos) {
        // Each key takes one line: a break inside the value would push the rest onto a line of its
        // own, which the next reading could take for another key or section.
        if (campo.valor->contains(QLatin1Char('\n')) || campo.valor->contains(QLatin1Char('\r')))
            throw EVorstalError(
                QStringLiteral("O valor da chave %1 não pode conter quebras de linha.")
                    .arg(Nome(campo)));
        // Checked here on the clear value and key by key, so the message can name the key; the
        // check in Salvar knows only the line.
        if (!Win1252::Representavel(*campo.valor))
            throw EVorstalError(
                QStringLiteral("O valor da chave %1 tem caracteres que o arquivo de "
                               "configuração não pode guardar (Windows-1252).")
                    .arg(Nome(campo)));
        // Tells whether a scrambling key is needed at all, so that saving only empty passwords
        // does not create one.
        temSenha = temSenha || (campo.guarda != TGuarda::Texto && !campo.valor->isEmpty());
    }
    // The 0 is never used to scramble: without a filled password no value below passes the test
    // that leads to Criptografar.
    const quint16 chave = temSenha ? ChaveCriptografia::ObterOuCriar(arquivo) : 0;

    TDocumentoIni doc;
    // Starting from the current lines keeps comments, unknown keys and their order; without a file
    // the document starts empty and takes the order of Campos.
    if (QFile::exists(arquivo))
        doc = TDocumentoIni::Carregar(arquivo);
    for (const TCampoIni& campo : campos) {
        QString valor = *campo.valor;
        // SenhaOuTextoClaro is scrambled here like Senha, so an old clear password changes to the
        // scrambled form at the first writing. The result goes into a copy, and the records keep
        // the clear text.
        if (campo.guarda != TGuarda::Texto && !valor.isEmpty())
            valor = Criptografia::Criptografar(valor, chave);
        doc.Definir(QLatin1String(campo.secao), QLatin1String(campo.chave), valor);
    }
    doc.Salvar(arquivo);
}
