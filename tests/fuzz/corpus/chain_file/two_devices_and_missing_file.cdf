# two devices
ZK1SG280LN2	device.sof

  CFGQ128  
JV2Xjvq7F40 missing.sof
