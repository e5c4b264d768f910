#include "U_VerificadorEfd.h"

#include <QDate>

namespace VerificacaoEfd {

namespace {

const QString kSemRegistro = QStringLiteral("-");

bool SoDigitos(QStringView v) {
    for (const QChar c : v)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !v.isEmpty();
}

// The version number of COD_VER ("017" gives 17), -1 when it is not three digits.
int NumeroVersao(const QString& codigo) {
    return codigo.size() == 3 && SoDigitos(codigo) ? codigo.toInt() : -1;
}

// A document with these situations (cancelled, denied, unused numbers) fills only its keys.
bool SemValores(const QString& codSit) {
    return codSit == QLatin1String("02") || codSit == QLatin1String("03") ||
           codSit == QLatin1String("04") || codSit == QLatin1String("05");
}

// A complementary document (COD_SIT 06, 07) must fill only these of the fields that the entry
// and exit columns require; it fills the others when it has them.
bool ChaveDeComplementar(const QString& campo) {
    static const QStringList kCampos{QStringLiteral("IND_OPER"), QStringLiteral("IND_EMIT"),
                                     QStringLiteral("COD_PART"), QStringLiteral("COD_MOD"),
                                     QStringLiteral("COD_SIT"),  QStringLiteral("NUM_DOC"),
                                     QStringLiteral("DT_DOC")};
    return kCampos.contains(campo);
}

}  // namespace

TVerificadorEfd::TVerificadorEfd(std::optional<TTipoArquivoEfd> tipo, bool integracao)
    : tipo_(tipo),
      integracao_(integracao),
      somas_(
          abertos_,
          [this](int linha, const QString& registro, const QString& texto) {
              Falta(linha, registro, texto);
          },
          [this](int linha, const QString& registro, const QString& texto) {
              avisos_
                  << QStringLiteral("linha %1: registro %2: %3").arg(linha).arg(registro, texto);
          }),
      capa_([this](int linha, const QString& registro, const QString& texto) {
          Falta(linha, registro, texto);
      }) {}

void TVerificadorEfd::Falta(int linha, const QString& registro, const QString& texto) {
    faltas_ << QStringLiteral("linha %1: registro %2: %3").arg(linha).arg(registro, texto);
}

QStringList TVerificadorEfd::Verificar(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {QStringLiteral("linha 0: registro -: arquivo vazio")};
    QList<QByteArray> linhas = bytes.split('\n');
    const bool terminaComLinha = linhas.size() > 1 && linhas.last().isEmpty();
    if (terminaComLinha)
        linhas.removeLast();
    Cabecalho(linhas);
    int numero = 0;
    bool fim = false;
    for (const QByteArray& bruta : std::as_const(linhas)) {
        ++numero;
        const bool ultima = numero == linhas.size();
        VerificarBytes(numero, bruta, ultima && !terminaComLinha);
        QByteArray conteudo = bruta;
        if (conteudo.endsWith('\r'))
            conteudo.chop(1);
        if (conteudo.isEmpty()) {
            Falta(numero, kSemRegistro, QStringLiteral("linha em branco"));
            continue;
        }
        const QString texto = QString::fromLatin1(conteudo);
        if (texto.size() < 2 || !texto.startsWith(QLatin1Char('|')) ||
            !texto.endsWith(QLatin1Char('|'))) {
            Falta(numero, kSemRegistro,
                  QStringLiteral("linha sem os delimitadores \"|\" no início e no fim"));
            continue;
        }
        TLinha l;
        l.numero = numero;
        l.campos = texto.mid(1, texto.size() - 2).split(QLatin1Char('|'));
        const QString& reg = l.campos.first();
        ++porRegistro_[reg];
        if (reg.size() == 4)
            ++linhasBloco_[reg.at(0)];
        const TRegistroOficial* r = leiaute_->Registro(reg);
        if (!r) {
            Falta(numero, reg, QStringLiteral("registro desconhecido no leiaute %1").arg(versao_));
        } else {
            const bool legivel = VerificarCampos(l, *r);
            VerificarHierarquia(l, *r);
            VerificarBloco(l);
            abertos_.Abrir(*r, l.campos);
            if (legivel)
                VerificarChave(l, *r);
            // A number that cannot be read has its finding: it enters no sum as 0.
            somas_.Registro(numero, *r, l.campos, legivel && !numeroIlegivel_);
            capa_.Registro(numero, *r, l.campos, legivel && !numeroIlegivel_);
            industrial_.Registro(numero, *r, l.campos);
            if (tipo_ == TTipoArquivoEfd::Contribuicoes)
                receitas_.Registro(numero, *r, l.campos, legivel && !numeroIlegivel_);
            if (legivel)
                codigos_.Registro(numero, *r, l.campos);
        }
        if (reg == QLatin1String("9900"))
            linhas9900_ << l;
        if (reg == QLatin1String("9999")) {
            if (l.campos.value(1) != QString::number(numero))
                Falta(numero, reg,
                      QStringLiteral("QTD_LIN %1, o arquivo tem %2 linhas")
                          .arg(l.campos.value(1))
                          .arg(numero));
            fim = true;
            break;
        }
    }
    if (!fim)
        Falta(numero, QStringLiteral("9999"), QStringLiteral("o arquivo não termina com 9999"));
    somas_.Encerrar();
    capa_.Encerrar();
    industrial_.Encerrar(leiaute_->Registro(QStringLiteral("0002")) != nullptr,
                         [this](int linha, const QString& registro, const QString& texto) {
                             Falta(linha, registro, texto);
                         });
    receitas_.Encerrar([this](int linha, const QString& registro, const QString& texto) {
        Falta(linha, registro, texto);
    });
    codigos_.Encerrar([this](int linha, const QString& registro, const QString& texto) {
        Falta(linha, registro, texto);
    });
    VerificarTotais(numero);
    return faltas_;
}

// The kind and version from 0000, before any line is checked.
void TVerificadorEfd::Cabecalho(const QList<QByteArray>& linhas) {
    QStringList campos;
    int linha = 0;
    for (const QByteArray& l : linhas) {
        ++linha;
        if (l.startsWith("|0000|")) {
            campos = QString::fromLatin1(l.trimmed()).split(QLatin1Char('|'));
            break;
        }
        if (l.startsWith("|9999|"))
            break;
    }
    // |0000|COD_VER|...|: EFD Contribuições has 14 fields, EFD ICMS/IPI 15.
    const TTipoArquivoEfd tipo = tipo_.value_or(
        campos.size() - 2 == 14 ? TTipoArquivoEfd::Contribuicoes : TTipoArquivoEfd::IcmsIpi);
    versao_ = campos.value(2);
    int numero = NumeroVersao(versao_);
    if (campos.isEmpty()) {
        Falta(1, QStringLiteral("0000"), QStringLiteral("o arquivo não tem o registro 0000"));
        numero = TLeiauteOficialEfd::VersaoMaisNova(tipo);
    } else if (!TLeiauteOficialEfd::CodigosVersao(tipo).contains(versao_)) {
        Falta(1, QStringLiteral("0000"),
              QStringLiteral("COD_VER \"%1\" não é um código da tabela de versões do leiaute")
                  .arg(versao_));
        numero = TLeiauteOficialEfd::VersaoMaisNova(tipo);
    } else if (numero < TLeiauteOficialEfd::VersaoMaisAntiga(tipo)) {
        Falta(1, QStringLiteral("0000"),
              QStringLiteral("leiaute %1 anterior ao mais antigo conhecido (%2)")
                  .arg(versao_)
                  .arg(TLeiauteOficialEfd::VersaoMaisAntiga(tipo), 3, 10, QLatin1Char('0')));
        numero = TLeiauteOficialEfd::VersaoMaisAntiga(tipo);
    }
    tipo_ = tipo;
    leiaute_ = std::make_unique<TLeiauteOficialEfd>(tipo, numero);
    caminho_.fill(nullptr, 8);
    if (!campos.isEmpty() && TLeiauteOficialEfd::CodigosVersao(tipo).contains(versao_))
        VersaoDoPeriodo(linha, campos.mid(1));
}

// COD_VER is the version in force on DT_INI, by the table of versions.
void TVerificadorEfd::VersaoDoPeriodo(int linha, const QStringList& campos) {
    const TRegistroOficial* r = leiaute_->Registro(QStringLiteral("0000"));
    if (!r)
        return;
    const QString inicio = campos.value(r->Posicao(QStringLiteral("DT_INI")));
    const QDate data = QDate::fromString(inicio, QStringLiteral("ddMMyyyy"));
    if (!data.isValid())
        return;  // the date's own finding
    QStringList doPeriodo;
    for (const TVersaoOficial& v : TLeiauteOficialEfd::Versoes(*tipo_))
        if (v.Inicio <= data && (v.Fim.isNull() || data <= v.Fim))
            doPeriodo << v.Codigo;
    if (doPeriodo.contains(versao_))
        return;
    Falta(linha, QStringLiteral("0000"),
          doPeriodo.isEmpty()
              ? QStringLiteral("COD_VER %1: nenhum leiaute da tabela de versões vale no período "
                               "iniciado em %2")
                    .arg(versao_, data.toString(QStringLiteral("dd/MM/yyyy")))
              : QStringLiteral("COD_VER %1 não é o leiaute do período iniciado em %2 (%3)")
                    .arg(versao_, data.toString(QStringLiteral("dd/MM/yyyy")),
                         doPeriodo.join(QStringLiteral(", "))));
}

void TVerificadorEfd::VerificarBytes(int numero, const QByteArray& linha, bool ultima) {
    const bool cr = linha.endsWith('\r');
    const int fim = ultima ? 0 : cr ? 2 : 1;
    if (ultima)
        Falta(numero, kSemRegistro, QStringLiteral("a última linha não tem fim de linha"));
    else if (finalDeLinha_ == 0)
        finalDeLinha_ = fim;
    else if (fim != finalDeLinha_)
        Falta(numero, kSemRegistro,
              QStringLiteral("fim de linha %1, diferente do %2 das linhas anteriores")
                  .arg(cr ? QStringLiteral("CR LF") : QStringLiteral("LF"),
                       cr ? QStringLiteral("LF") : QStringLiteral("CR LF")));
    const qsizetype tamanho = cr ? linha.size() - 1 : linha.size();
    for (qsizetype i = 0; i < tamanho; ++i) {
        const uchar u = uchar(linha.at(i));
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) {
            Falta(numero, kSemRegistro,
                  QStringLiteral("byte 0x%1 na coluna %2: caractere de controle, fora do texto "
                                 "ISO-8859-1")
                      .arg(int(u), 2, 16, QLatin1Char('0'))
                      .arg(i + 1));
            return;
        }
    }
}

bool TVerificadorEfd::VerificarCampos(const TLinha& l, const TRegistroOficial& r) {
    numeroIlegivel_ = false;
    const qsizetype oficiais = r.Campos.size() + 1;
    const qsizetype campos = l.campos.size();
    if (campos != oficiais && !(integracao_ && campos > oficiais)) {
        Falta(l.numero, r.Codigo,
              QStringLiteral("%1 campos, o leiaute %2 tem %3")
                  .arg(campos)
                  .arg(versao_)
                  .arg(oficiais));
        return false;
    }
    for (qsizetype i = 0; i < r.Campos.size(); ++i) {
        const TCampoOficial& c = r.Campos[i];
        const QString& valor = l.campos[i + 1];
        if (valor.isEmpty()) {
            if (Obrigatorio(l, r, c))
                Falta(l.numero, r.Codigo,
                      QStringLiteral("campo %1 %2 obrigatório vazio").arg(i + 2).arg(c.Nome));
            continue;
        }
        VerificarValor(l, c, int(i + 2), valor);
    }
    return true;
}

// Whether field `c` of the line must be filled: always, or by the operation of the document
// the record belongs to (itself or the open records above it), with the guide's exceptions for
// documents without values, complementary documents and the consumer's electronic invoice
// (model 65, no participant).
bool TVerificadorEfd::Obrigatorio(const TLinha& l, const TRegistroOficial& r,
                                  const TCampoOficial& c) const {
    if (!c.Obrigatorio && !c.ObrigatorioEntrada && !c.ObrigatorioSaida)
        return false;
    const auto doDocumento = [&](const QString& nome) {
        const int p = r.Posicao(nome);
        return p >= 0 ? l.campos.value(p) : abertos_.Valor(r.Nivel - 1, nome);
    };
    if (SemValores(doDocumento(QStringLiteral("COD_SIT"))))
        return false;
    if (c.Obrigatorio)
        return true;
    const int situacao = r.Posicao(QStringLiteral("COD_SIT"));
    if (situacao >= 0 &&
        (l.campos.value(situacao) == QLatin1String("06") ||
         l.campos.value(situacao) == QLatin1String("07")) &&
        !ChaveDeComplementar(c.Nome))
        return false;
    const int modelo = r.Posicao(QStringLiteral("COD_MOD"));
    if (modelo >= 0 && l.campos.value(modelo) == QLatin1String("65") &&
        c.Nome == QLatin1String("COD_PART"))
        return false;
    const QString operacao = doDocumento(QStringLiteral("IND_OPER"));
    if (operacao == QLatin1String("0"))
        return c.ObrigatorioEntrada;
    if (operacao == QLatin1String("1"))
        return c.ObrigatorioSaida;
    return true;
}

void TVerificadorEfd::VerificarChave(const TLinha& l, const TRegistroOficial& r) {
    if (r.Codigo == QLatin1String("0140"))
        chaves_.NovoEstabelecimento();
    if (!TChavesRepetidas::TemChave(r.Codigo) || r.Campos.isEmpty())
        return;
    const QString chave = l.campos.value(1);
    if (chave.isEmpty())
        return;
    if (const int anterior = chaves_.Anotar(r.Codigo, chave, l.numero))
        Falta(l.numero, r.Codigo,
              QStringLiteral("%1 \"%2\" repetido: já na linha %3")
                  .arg(r.Campos.first().Nome, chave)
                  .arg(anterior));
}

void TVerificadorEfd::VerificarValor(const TLinha& l, const TCampoOficial& c, int posicao,
                                     const QString& valor) {
    const QString campo = QStringLiteral("campo %1 %2 \"%3\"").arg(posicao).arg(c.Nome, valor);
    const QString& reg = l.campos.first();
    qsizetype tamanho = valor.size();
    if (c.Data) {
        if (valor.size() != 8 || !SoDigitos(valor) ||
            !QDate::fromString(valor, QStringLiteral("ddMMyyyy")).isValid())
            Falta(l.numero, reg, campo + QStringLiteral(": data inválida, esperada DDMMAAAA"));
        return;
    }
    if (c.Numerico) {
        QStringView v = valor;
        if (v.startsWith(QLatin1Char('-')))
            v = v.mid(1);
        const qsizetype virgula = v.indexOf(QLatin1Char(','));
        const QStringView inteira = virgula < 0 ? v : v.left(virgula);
        const QStringView decimais = virgula < 0 ? QStringView() : v.mid(virgula + 1);
        if (v.contains(QLatin1Char('.'))) {
            Falta(l.numero, reg,
                  campo + (virgula >= 0 ? QStringLiteral(": separador de milhar")
                                        : QStringLiteral(": ponto no lugar da vírgula decimal")));
            numeroIlegivel_ = true;
            return;
        }
        if (!SoDigitos(inteira) || (virgula >= 0 && (c.Decimais == 0 || !SoDigitos(decimais)))) {
            Falta(l.numero, reg, campo + QStringLiteral(": número inválido"));
            numeroIlegivel_ = true;
            return;
        }
        if (decimais.size() > c.Decimais) {
            Falta(l.numero, reg,
                  campo + QStringLiteral(": %1 decimais, no máximo %2")
                              .arg(decimais.size())
                              .arg(c.Decimais));
            return;
        }
        tamanho = inteira.size() + decimais.size();
    }
    if (c.TamanhoFixo && tamanho != c.Tamanho)
        Falta(
            l.numero, reg,
            campo + QStringLiteral(": %1 caracteres, o tamanho é %2").arg(tamanho).arg(c.Tamanho));
    else if (c.Tamanho > 0 && tamanho > c.Tamanho)
        Falta(l.numero, reg,
              campo + QStringLiteral(": %1 caracteres, no máximo %2").arg(tamanho).arg(c.Tamanho));
}

// Each record under the open record of the level above, which must be its parent, and after its
// earlier siblings in the registers table's order.
void TVerificadorEfd::VerificarHierarquia(const TLinha& l, const TRegistroOficial& r) {
    if (r.Nivel >= caminho_.size())
        return;
    if (r.Nivel == 0 && r.Codigo == QLatin1String("0000") && porRegistro_.size() > 1)
        Falta(l.numero, r.Codigo, QStringLiteral("o registro 0000 não é o primeiro"));
    if (r.Nivel > 0) {
        const TRegistroOficial* pai = caminho_[r.Nivel - 1];
        if (!pai || pai->Codigo != r.Pai)
            Falta(l.numero, r.Codigo,
                  QStringLiteral("fora do seu registro pai %1 (está sob %2)")
                      .arg(r.Pai, pai ? pai->Codigo : QStringLiteral("nenhum")));
    }
    const TRegistroOficial* irmao = caminho_[r.Nivel];
    if (irmao && irmao->Ordem > r.Ordem)
        Falta(l.numero, r.Codigo, QStringLiteral("fora de ordem: depois de %1").arg(irmao->Codigo));
    caminho_[r.Nivel] = &r;
    for (qsizetype i = r.Nivel + 1; i < caminho_.size(); ++i)
        caminho_[i] = nullptr;
}

// A block's opening keeps IND_MOV; its closing checks the lines and IND_MOV against them.
void TVerificadorEfd::VerificarBloco(const TLinha& l) {
    const QString& reg = l.campos.first();
    const QChar bloco = reg.at(0);
    if (reg.mid(1) == QLatin1String("001")) {
        aberturas_.insert(bloco, l);
        return;
    }
    if (reg.mid(1) != QLatin1String("990"))
        return;
    fechados_.insert(bloco, true);
    // Block 9 counts its 9999 too, the line still to come.
    const int linhas = linhasBloco_.value(bloco) + (bloco == QLatin1Char('9') ? 1 : 0);
    const QString qtd = l.campos.value(1);
    if (qtd != QString::number(linhas))
        Falta(l.numero, reg,
              QStringLiteral("QTD_LIN %1, o bloco tem %2 linhas").arg(qtd).arg(linhas));
    if (!aberturas_.contains(bloco))
        return;
    const TLinha& abertura = aberturas_[bloco];
    // Lines between the opening and the closing (block 0 also holds 0000).
    const int corpo = linhasBloco_.value(bloco) - 2 - (bloco == QLatin1Char('0') ? 1 : 0);
    const QString ind = abertura.campos.value(1);
    if (ind != (corpo > 0 ? QLatin1String("0") : QLatin1String("1")))
        Falta(abertura.numero, abertura.campos.first(),
              QStringLiteral("IND_MOV %1 com %2 registros no bloco").arg(ind).arg(corpo));
}

void TVerificadorEfd::VerificarTotais(int linhas) {
    for (const QChar bloco : leiaute_->Blocos()) {
        // The integration variant may leave blocks out; a file without any record has its
        // findings already.
        const bool presente = aberturas_.contains(bloco) || fechados_.contains(bloco);
        if (!presente && (integracao_ || porRegistro_.isEmpty()))
            continue;
        if (!aberturas_.contains(bloco))
            Falta(linhas, QString(bloco) + QStringLiteral("001"),
                  QStringLiteral("bloco %1 sem o registro de abertura").arg(bloco));
        if (!fechados_.contains(bloco))
            Falta(linhas, QString(bloco) + QStringLiteral("990"),
                  QStringLiteral("bloco %1 sem o registro de encerramento").arg(bloco));
    }
    // 9900: one line per record type present, with its count.
    QHash<QString, int> declarados;
    for (const TLinha& l : std::as_const(linhas9900_)) {
        const QString reg = l.campos.value(1);
        const QString qtd = l.campos.value(2);
        if (declarados.contains(reg))
            Falta(l.numero, QStringLiteral("9900"),
                  QStringLiteral("mais de um 9900 para o registro %1").arg(reg));
        declarados.insert(reg, l.numero);
        if (qtd != QString::number(porRegistro_.value(reg)))
            Falta(l.numero, QStringLiteral("9900"),
                  QStringLiteral("9900 de %1 informa %2, o arquivo tem %3")
                      .arg(reg, qtd)
                      .arg(porRegistro_.value(reg)));
    }
    for (auto it = porRegistro_.cbegin(); it != porRegistro_.cend(); ++it)
        if (!declarados.contains(it.key()))
            Falta(linhas, QStringLiteral("9900"),
                  QStringLiteral("sem 9900 para o registro %1").arg(it.key()));
}

}  // namespace VerificacaoEfd
